// The text progress bar's arithmetic: the position for a share of the work, the caption drawn
// for a position, and the rule that the bar is drawn again only when its position changes.
#pragma once

#include <cstdint>
#include <string>

namespace zqf {

inline constexpr int intProgressBarWidth = 37;

// width x current / total, rounded to the nearest integer, halves to the even neighbour.
// total must be positive.
inline int64_t ProgressPosition(int64_t current, int64_t total, int width = intProgressBarWidth) {
    int64_t numerator = static_cast<int64_t>(width) * current;
    int64_t quotient = numerator / total;
    int64_t twiceRemainder = 2 * (numerator % total);
    if (twiceRemainder > total || (twiceRemainder == total && quotient % 2 != 0)) ++quotient;
    return quotient;
}

// The positions a loop draws: the first one, then each one that differs from the last drawn.
class ProgressTracker {
  public:
    // True when the position for current out of total (positive) is to be drawn; position then
    // holds it.
    bool MovedTo(int64_t current, int64_t total, int64_t& position) {
        position = ProgressPosition(current, total);
        if (position == last_) return false;
        last_ = position;
        return true;
    }

  private:
    int64_t last_ = -1;
};

// "[" ">" and 37 spaces "]" at 0; "[" p-1 dashes ">" 37-p spaces "]" up to 37; past the end
// "[" p-1 dashes ">]".
inline std::u16string ProgressBarCaption(int64_t position, int width = intProgressBarWidth) {
    std::u16string caption = u"[";
    if (position <= 0) {
        caption += u'>';
        caption.append(static_cast<size_t>(width), u' ');
    } else {
        caption.append(static_cast<size_t>(position - 1), u'-');
        caption += u'>';
        if (position <= width) caption.append(static_cast<size_t>(width - position), u' ');
    }
    caption += u']';
    return caption;
}

}  // namespace zqf
