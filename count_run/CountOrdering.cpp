// Ordering a counted table.
#include "count_run/CountOrdering.h"

#include <new>
#include <stdexcept>

#include "services/ErrorReport.h"
#include "services/ProgramText.h"

namespace zqf {

std::u16string PhaseText(int programTextNumber) {
    return GetProgramText(programTextNumber) + u" ...";
}

// The table is sorted before the first ShowPhase call. A null hooks falls back to a local
// OrderingHooks, so each step can announce itself unchecked. Only bad_alloc and length_error
// become a returned SystemError; other exceptions reach the caller. After an error the steps
// already finished stay in the table.
SystemError OrderWordTable(WordTable& table, RunControl& run, OrderingHooks* hooks) {
    OrderingHooks none;
    OrderingHooks& shown = hooks != nullptr ? *hooks : none;
    try {
        table.SortWordTable();
        shown.ShowPhase(PhaseText(kTextMarkingInfrequentWords));
        table.MarkInfrequentWords();
        shown.ShowPhase(PhaseText(kTextComputingTotals));
        table.ComputeTotals();
        shown.ShowPhase(PhaseText(kTextComputingFrequencyOrder));
        table.ComputeFrequencyOrder(run);
    } catch (const std::bad_alloc& error) {
        return ErrorOfException(error);
    } catch (const std::length_error& error) {
        return ErrorOfException(error);
    }
    return {};
}

}  // namespace zqf
