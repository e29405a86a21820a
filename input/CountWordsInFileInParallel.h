// The reading loop split across cores: the file is cut at line ends into parts, each part is
// counted by its own scanner into its own table, and the tables are added up in file order, so
// that the table, the occurrence count and the comment state come out as the serial loop of
// CountWordsInFile leaves them.
#pragma once

#include <cstdint>

#include "input/CountWordsInFile.h"
#include "word_table/WordFilters.h"
#include "word_table/WordSequences.h"

namespace zqf {

// Below this size a file is read faster by one thread than the threads take to start and merge.
inline constexpr int64_t kParallelScanMinimumBytes = int64_t{4} << 20;

struct ParallelScanLayout {
    // 0: one for every kParallelScanMinimumBytes of the file, at most as many as the CPUs the
    // process may run on (the README has figures)
    unsigned threads = 0;
    int64_t partBytes = 0;  // where the parts are cut, roughly; 0: the file shared evenly
    // Tests: the tables of the parts the workers count take at most this many words, standing
    // for memory that runs out while the workers hold their parts (0: no limit).
    int64_t workerPartWordLimit = 0;
};

// True when the split loop gives exactly what CountWordsInFile would, and the file is at least
// minimumBytes long: not compressed, no HTML head to look for (it may switch UTF-8 decoding on
// midway), no words shown as they are found (settings.wordsShownAsFound), no stop pending,
// counting rather than reading a word list, and more than one hardware thread. A run control
// that serves events is no obstacle: the calling thread serves them while the workers count.
bool CanCountInParallel(const FileScanSettings& settings, const WordScanner& scanner,
                        int64_t minimumBytes = kParallelScanMinimumBytes);

// The reading loop of CountWordsInFile for a scan CanCountInParallel allows (the size aside):
// the words go through filters into table (each part through filters and a table of its own,
// added to table whole), scanner's occurrence count and comment state move on as the serial
// loop would move them. The calling thread serves events through scanner.run and draws the
// progress (by the bytes counted so far in all parts) every ~20 ms while the workers count.
// A stop request ends each worker's part at its next line; the lines counted are then those
// before one line start (FileScanResult::stoppedAt), and the stop is answered as the serial
// loop answers it (AnswerStopRequest): a No goes on from that line. A reading error keeps the
// words of the parts before the failing one and of that part up to the error. Memory that runs
// out while the workers hold their parts (a part's table, or the count's own as a part is added)
// is no failure yet: the rest of the file is counted again by the calling thread alone, one small
// part at a time, and only the count's own table has to fit.
// With sequences, the stage of word sequences behind filters (whose next sink is table), each
// part counts its sequences through a stage of its own, and the sequences across the parts'
// seams go through sequences before each part's table is added, so that the table comes out as
// the serial loop leaves it; memory that runs out as a part is added then ends the count.
FileScanResult CountWordsInFileInParallel(const FileScanSettings& settings, WordScanner& scanner,
                                          const WordFilters& filters, WordTable& table,
                                          MessageBoxService& messages,
                                          FileScanHooks* hooks = nullptr,
                                          ParallelScanLayout layout = {},
                                          WordSequences* sequences = nullptr);

}  // namespace zqf
