// Line-end and position conversions between the toolkit's text and Qt's text widgets, and the
// file dialog's filters.
#include "forms/qt/QtText.h"

#include <QStringList>

#include "forms/ControlTexts.h"

namespace zqf {

QString MnemonicText(std::u16string_view caption, char16_t key) {
    const size_t at = AccessKeyPosition(caption, key);
    QString text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (i == at) text += QLatin1Char('&');
        if (caption[i] == u'&') text += QLatin1Char('&');
        text += QChar(caption[i]);
    }
    return text;
}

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

namespace {

// One pattern of the filter as this platform matches it: "*.*" means every file here, not
// only names with a point.
QString ToQtPattern(QString pattern) {
    pattern = pattern.trimmed();
    return pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
}

}  // namespace

QString ToQtFilter(const std::u16string& filter) {
    QStringList parts = ToQString(filter).split(u'|');
    QStringList result;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString given = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (description.isEmpty() && given.isEmpty()) continue;
        QStringList patterns;
        for (const QString& pattern : given.split(u';', Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty()) patterns << ToQtPattern(pattern);
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // Qt takes the patterns from the last parentheses of the entry, so a description that
        // shows its patterns itself ("Text files (*.txt)") has them replaced by ours.
        qsizetype open = description.lastIndexOf(u'(');
        if (description.endsWith(u')') && open >= 0) description = description.left(open).trimmed();
        if (description.isEmpty()) description = patterns.join(u' ');
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return result.join(QStringLiteral(";;"));
}

}  // namespace zqf
