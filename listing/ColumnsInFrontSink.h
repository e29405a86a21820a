// Columns in front of the lines of a display-format listing (the command line's standard
// output): the header goes on after the columns' titles, each entry's line after its columns,
// right-aligned in fixed widths. The relative columns and the columns of a corpus's files are
// such columns; the sinks chain, each passing the lines on to the next. Not for the one-line
// format, which has no rows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "listing/ListingSink.h"

namespace zqf {

class ColumnsInFrontSink : public ListingSink {
  public:
    void Header(std::u16string_view line) final;
    void Entry(int64_t index, std::u16string_view line) final;
    bool Update(std::u16string_view procedureName, bool afterLoop) final;
    void Finish(bool byFrequency) final;

  protected:
    // The lines go on to inner, which must outlive this sink.
    explicit ColumnsInFrontSink(ListingSink& inner) : inner_(inner) {}

    // The columns' titles, and the columns of the listed entry at a table index, each made by
    // Aligned.
    virtual std::u16string TitleColumns() const = 0;
    virtual std::u16string EntryColumns(int64_t index) = 0;

    struct Column {
        std::u16string_view text;
        int width;
    };
    // Each text right-aligned in its width and followed by two spaces.
    static std::u16string Aligned(std::initializer_list<Column> columns);

  private:
    ListingSink& inner_;
};

}  // namespace zqf
