#include "app/ToolWindows.h"

#include "web/xDialog7.h"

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

void ShowToolWindow(ToolWindow window, QWidget* owner)
{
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
