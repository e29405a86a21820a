// Ordering a counted table.
#include "main_window/run/CountOrdering.h"

#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {

std::u16string PhaseText(int programTextNumber) {
    return GetProgramText(programTextNumber) + u" ...";
}

SystemError OrderWordTable(WordTable& table, RunControl& run, OrderingHooks* hooks) {
    OrderingHooks none;
    // Stands in when no hooks are given, so that the steps below need no test for null.
    OrderingHooks& shown = hooks != nullptr ? *hooks : none;
    // The steps share one trap: an exception in one skips those after it, and its error is
    // returned to the caller.
    return TrapOutOfMemory([&] {
        table.SortWordTable();
        shown.ShowPhase(PhaseText(kTextMarkingInfrequentWords));
        table.MarkInfrequentWords();
        shown.ShowPhase(PhaseText(kTextComputingTotals));
        table.ComputeTotals();
        shown.ShowPhase(PhaseText(kTextComputingFrequencyOrder));
        table.ComputeFrequencyOrder(run, &shown);
    });
}

}  // namespace zqf
