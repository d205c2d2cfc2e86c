#include "burner/CDfrmScan.h"

#include "burner/CDWriterMain.h"
#include "common/widgets/SkinnedWindow.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

CDfrmScan::CDfrmScan(CDWriterMain& burner) : QDialog(&burner)
{
    setObjectName(QStringLiteral("CDfrmScan"));
    setWindowTitle(QStringLiteral("Scan"));
    // A title without buttons or menu; a tool window has no task-bar button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QStringLiteral("Scaning IDE/SCSI/USB/IEEE1394 buses..."), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    // The notice is disabled, but its one line must stay readable.
    {
        QPalette palette = Label1->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Active, QPalette::WindowText));
        Label1->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    adjustSize();
    CentreOnScreen(this);
}
