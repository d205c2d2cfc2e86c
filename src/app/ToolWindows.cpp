#include "app/ToolWindows.h"

#include "playlist/MemoryPlaylistRows.h"
#include "web/frmMp3site.h"
#include "web/xDialog7.h"
#include "web/xDialogProd.h"
#include "web/xFormOrderForm.h"
#include "web/xFrmHomePage.h"

#include <QDialog>

const char* ToolWindowName(ToolWindow window)
{
    switch (window) {
    case ToolWindow::ConverterfrmDialog: return "ConverterfrmDialog";
    case ToolWindow::RipfrmMain: return "RipfrmMain";
    case ToolWindow::CDWriterMain: return "CDWriterMain";
    case ToolWindow::frmMp3site: return "frmMp3site";
    case ToolWindow::xFrmHomePage: return "xFrmHomePage";
    case ToolWindow::xFormOrderForm: return "xFormOrderForm";
    case ToolWindow::xDialogProd: return "xDialogProd";
    case ToolWindow::xDialog7: return "xDialog7";
    }
    return "";
}

namespace {
// Made anew for every opening, so that each starts in its first state.
template <typename Window>
void showModal(QWidget* owner)
{
    // These windows take no rows and no hand-over code.
    static const MemoryPlaylistRows noRows;
    Window dialog(noRows, 0, owner);
    dialog.exec();
}
}

void ShowToolWindow(ToolWindow window, QWidget* owner)
{
    switch (window) {
    case ToolWindow::frmMp3site: return showModal<frmMp3site>(owner);
    case ToolWindow::xFrmHomePage: return showModal<xFrmHomePage>(owner);
    case ToolWindow::xFormOrderForm: return showModal<xFormOrderForm>(owner);
    case ToolWindow::xDialogProd: return showModal<xDialogProd>(owner);
    default: break;
    }
    // The live update keeps one dialog for the whole run.
    if (window == ToolWindow::xDialog7) {
        xDialog7::Instance().ShowModal();
        return;
    }
    // Made anew for every opening, so that each starts in its first state.
    QDialog dialog(owner);
    dialog.setObjectName(QString::fromLatin1(ToolWindowName(window)));
    dialog.setWindowTitle(dialog.objectName());
    dialog.resize(320, 200);
    dialog.exec();
}
