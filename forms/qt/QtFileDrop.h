// Local files dragged from a file manager onto a window or a text box: they name files for the
// form's handler (they are not text to insert), when the form takes drops.
#pragma once

#include <string>
#include <vector>

class QEvent;
class QMimeData;

namespace zqf {

class Form;

// The local files of a drag, as paths; empty when it carries none.
std::vector<std::u16string> LocalFilesOf(const QMimeData* data);
// Takes a drag or drop of local files for the form (true: the event was taken).
bool TakeFileDrop(Form& form, QEvent* event);

}  // namespace zqf
