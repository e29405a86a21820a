// Columns before the listing's lines.
#include "listing/ColumnsInFrontSink.h"

#include "listing/WordLister.h"

namespace zqf {

// Wraps another sink and puts columns before its lines: the derived class supplies the titles and
// each entry's columns, built with Aligned, and the joined text goes to the inner sink. Update and
// Finish pass straight through, so Update's answer is the inner sink's.
void ColumnsInFrontSink::Header(std::u16string_view line) {
    inner_.Header(TitleColumns() + std::u16string(line));
}

void ColumnsInFrontSink::Entry(int64_t index, std::u16string_view line) {
    inner_.Entry(index, EntryColumns(index) + std::u16string(line));
}

bool ColumnsInFrontSink::Update(std::u16string_view procedureName, bool afterLoop) {
    return inner_.Update(procedureName, afterLoop);
}

void ColumnsInFrontSink::Finish(bool byFrequency) { inner_.Finish(byFrequency); }

std::u16string ColumnsInFrontSink::Aligned(std::initializer_list<Column> columns) {
    std::u16string text;
    for (const Column& column : columns) {
        text += PadLeft(std::u16string(column.text), column.width) + u"  ";
    }
    return text;
}

}  // namespace zqf
