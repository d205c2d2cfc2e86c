/*
 * Builds a non-modal notice titled "Scan": a bold, centred line of text in a window fixed at no
 * less than 320 by 80, showing a wait cursor and centred on the screen.
 */
#include "ripper/RipfrmScan.h"

#include "common/widgets/SkinnedWindow.h"

#include <QLabel>
#include <QVBoxLayout>

RipfrmScan::RipfrmScan(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("RipfrmScan"));
    setWindowTitle(QStringLiteral("Scan"));
    setModal(false);
    auto* text = new QLabel(QStringLiteral("Scaning IDE/SCSI/USB/IEEE1394 buses..."), this);
    text->setObjectName(QStringLiteral("lblScan"));
    text->setAlignment(Qt::AlignCenter);
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(text);
    setFixedSize(sizeHint().expandedTo(QSize(320, 80)));
    setCursor(Qt::WaitCursor);
    // The disabled window still shows but ignores clicks and keys.
    setEnabled(false);
    CentreOnScreen(this);
}
