// Line-end and position conversions between the toolkit's text and Qt's text widgets.
#include "forms/qt/QtText.h"

namespace zqf {

QString ToWidgetLines(std::u16string_view text, bool skipFirstLf) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    size_t i = skipFirstLf && !text.empty() && text[0] == u'\n' ? 1 : 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            result.append(QChar(u'\n'));
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            result.append(QChar(c));
        }
    }
    return result;
}

std::u16string FromWidgetLines(const QString& text) {
    std::u16string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == QChar(u'\n') || c == QChar(QChar::ParagraphSeparator)) {
            result += u"\r\n";
        } else {
            result += static_cast<char16_t>(c.unicode());
        }
    }
    return result;
}

int ToWidgetPosition(const std::u16string& text, int position) {
    int widget = 0;
    for (int i = 0; i < position && i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == u'\n' && i > 0 &&
            text[static_cast<size_t>(i) - 1] == u'\r') {
            continue;
        }
        ++widget;
    }
    return widget;
}

int FromWidgetPosition(const std::u16string& text, int widgetPosition) {
    int widget = 0;
    int i = 0;
    int size = static_cast<int>(text.size());
    while (i < size && widget < widgetPosition) {
        if (text[static_cast<size_t>(i)] == u'\r' && i + 1 < size &&
            text[static_cast<size_t>(i) + 1] == u'\n') {
            i += 2;
        } else {
            ++i;
        }
        ++widget;
    }
    return i;
}

}  // namespace zqf
