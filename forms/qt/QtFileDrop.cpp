// Local files dragged from a file manager onto a window or a text box, taken for the form.
#include "forms/qt/QtFileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QUrl>

#include "forms/Form.h"
#include "forms/qt/QtText.h"

namespace zqf {

std::vector<std::u16string> LocalFilesOf(const QMimeData* data) {
    std::vector<std::u16string> paths;
    // A null pointer or data without URLs gives an empty list, which callers read as not a file
    // drop.
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // Web addresses are skipped one by one, so a mixed drag still yields its local files.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.push_back(FromQString(url.toLocalFile()));
        }
    }
    return paths;
}

bool TakeFileDrop(Form& form, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Returning false leaves the drag to the usual handling, such as text dragged into a
            // text box.
            if (!form.AcceptsDrops() || LocalFilesOf(drag->mimeData()).empty()) return false;
            // A copy is asked for whatever the source proposed, so that a file manager does not
            // treat the drop as a move and remove the originals.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::u16string> paths = LocalFilesOf(drop->mimeData());
            if (!form.AcceptsDrops() || paths.empty()) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            form.FilesDroppedFromUser(paths);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zqf
