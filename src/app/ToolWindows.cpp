/*
 * Gives each tool window its name and hand-over code, and opens it modally. ShowToolWindow sends
 * xDialog7 to its one shared instance. Every other window is built on the stack by showModal from
 * the playlist rows, the code HandOverCode picks and the owner, and is destroyed once exec
 * returns. Any value without its own case gets EmptyToolWindow, captioned with ToolWindowName.
 */
#include "app/ToolWindows.h"

#include "burner/CDWriterMain.h"
#include "common/records/HandOver.h"
#include "converter/ConverterfrmDialog.h"
#include "playlist/PlaylistRows.h"
#include "ripper/RipfrmMain.h"
#include "web/frmMp3site.h"
#include "web/xDialog7.h"
#include "web/xDialogProd.h"
#include "web/xFormOrderForm.h"
#include "web/xFrmHomePage.h"

#include <QDialog>

namespace {

// A tool window still to be built: an empty modal window of its name that
// takes what every tool window takes.
class EmptyToolWindow : public QDialog {
public:
    EmptyToolWindow(ToolWindow window, const PlaylistRows&, uint8_t, QWidget* owner) : QDialog(owner)
    {
        setObjectName(QString::fromLatin1(ToolWindowName(window)));
        // The caption is read back from the object name set just above, so both always show the
        // same name.
        setWindowTitle(objectName());
        resize(320, 200);
    }
};

// Made anew for every opening, so that each starts in its first state.
template <class Window, class... Extra>
void showModal(const PlaylistRows& rows, uint8_t handOver, QWidget* owner, Extra... extra)
{
    // The extra arguments go first, so EmptyToolWindow gets its ToolWindow ahead of the three
    // every window takes. exec blocks until the window closes, and the window is destroyed when
    // this scope ends.
    Window window(extra..., rows, handOver, owner);
    window.exec();
}

}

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
    // Reached only for a value outside the named enumerators, which a switch over an enum class
    // does not rule out.
    return "";
}

uint8_t HandOverCode(ToolWindow window)
{
    switch (window) {
    case ToolWindow::CDWriterMain: return BurnFrom;
    case ToolWindow::ConverterfrmDialog: return ConvertFrom;
    // Every window but the burner and the converter takes 0.
    default: return 0;
    }
}

void ShowToolWindow(ToolWindow window, const PlaylistRows& rows, QWidget* owner)
{
    // The live update keeps one dialog for the whole run.
    if (window == ToolWindow::xDialog7) {
        // This bypasses HandOverCode and showModal, so the live update dialog is handed neither
        // the rows nor a hand-over code.
        xDialog7::Instance().ShowModal();
        return;
    }
    const uint8_t handOver = HandOverCode(window);
    // One case per built window: showModal<TheWindow>(rows, handOver, owner).
    switch (window) {
    case ToolWindow::ConverterfrmDialog:
        showModal<ConverterfrmDialog>(rows, handOver, owner);
        break;
    case ToolWindow::RipfrmMain: showModal<RipfrmMain>(rows, handOver, owner); break;
    case ToolWindow::CDWriterMain: showModal<CDWriterMain>(rows, handOver, owner); break;
    case ToolWindow::frmMp3site: showModal<frmMp3site>(rows, handOver, owner); break;
    case ToolWindow::xFrmHomePage: showModal<xFrmHomePage>(rows, handOver, owner); break;
    case ToolWindow::xFormOrderForm: showModal<xFormOrderForm>(rows, handOver, owner); break;
    case ToolWindow::xDialogProd: showModal<xDialogProd>(rows, handOver, owner); break;
    default:
        // The window value is passed as the extra argument so the empty window can name itself.
        showModal<EmptyToolWindow>(rows, handOver, owner, window);
        break;
    }
}
