// The ordering of a counted table, always in this order: the sort by sort key, the marks of the
// words below the frequency threshold, the totals and the frequency order. The window shows a
// phase text before each of the last three, since only the frequency order yields to events.
#pragma once

#include <string>
#include <string_view>

#include "services/RunControl.h"
#include "services/SystemError.h"
#include "word_table/WordTable.h"

namespace zqf {

// And the frequency order's progress marks in txbOutput (FrequencyOrderProgress).
class OrderingHooks : public FrequencyOrderProgress {
  public:
    // txbOutput shows the text and is repainted before the step runs.
    virtual void ShowPhase(std::u16string_view /*text*/) {}
};

// Program text number and " ...".
std::u16string PhaseText(int programTextNumber);

// The four steps; the frequency order yields to run. Returns the error that ended a step (a
// table too large to order: 7 "Out of memory"), none on success.
SystemError OrderWordTable(WordTable& table, RunControl& run, OrderingHooks* hooks = nullptr);

}  // namespace zqf
