// The look-up in the generated table of HTML5's named character references.
#include "recognition/HtmlEntities.h"

#include <algorithm>
#include <iterator>

namespace zqf {
namespace {

struct NamedReference {
    std::string_view name;
    std::u16string_view value;
};

constexpr NamedReference kReferences[] = {
// The generated rows, beside this file (no header, so in no include view).
#include "HtmlEntityTable.inc"
};

// The names are ASCII, so comparing them unit by unit with the bytes of the table's names is
// their byte order, the order the generator sorted them in.
bool NameBefore(std::string_view tableName, std::u16string_view name) {
    const size_t n = std::min(tableName.size(), name.size());
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<char16_t>(static_cast<unsigned char>(tableName[i]));
        if (a != name[i]) return a < name[i];
    }
    return tableName.size() < name.size();
}

bool SameName(std::string_view tableName, std::u16string_view name) {
    return tableName.size() == name.size() &&
           std::equal(name.begin(), name.end(), tableName.begin(), [](char16_t a, char b) {
               return a == static_cast<char16_t>(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::u16string_view HtmlEntityValue(std::u16string_view name) {
    if (name.empty() || name.size() > kLongestHtmlEntityName) return {};
    const auto* found = std::lower_bound(std::begin(kReferences), std::end(kReferences), name,
                                         [](const NamedReference& entry, std::u16string_view key) {
                                             return NameBefore(entry.name, key);
                                         });
    if (found == std::end(kReferences) || !SameName(found->name, name)) return {};
    return found->value;
}

}  // namespace zqf
