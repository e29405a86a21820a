// Conversions between the program's 16-bit strings and Qt's, between the toolkit's CR LF line
// ends and the widgets' "\n", and from the file dialog's filters to Qt's.
#pragma once

#include <QString>
#include <string>

namespace zqf {

inline QString ToQString(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

// CR LF and lone CR become "\n"; skipFirstLf drops a leading LF whose CR was converted before.
QString ToWidgetLines(std::u16string_view text, bool skipFirstLf = false);
// "\n" becomes CR LF.
std::u16string FromWidgetLines(const QString& text);
// A position in the toolkit's text (CR LF counted as two) as a position in the widget's text.
int ToWidgetPosition(const std::u16string& text, int position);
int FromWidgetPosition(const std::u16string& text, int widgetPosition);
// A caption as a widget's text with its access key: "&" doubled, and "&" before the caption's
// first letter that matches key (either case); without such a letter the caption alone.
QString MnemonicText(std::u16string_view caption, char16_t key);
// "description|pattern|…" as Qt's name filter "description (pattern);;…": a description without
// a pattern stands for all files, "*.*" becomes "*", and patterns a description shows in its
// last parentheses are replaced by the converted ones.
QString ToQtFilter(const std::u16string& filter);

}  // namespace zqf
