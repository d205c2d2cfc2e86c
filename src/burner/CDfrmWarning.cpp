#include "burner/CDfrmWarning.h"

#include "burner/CDWriterMain.h"

CDfrmWarning::CDfrmWarning(CDWriterMain& burner) : QDialog(&burner), burner_(burner)
{
    setObjectName(QStringLiteral("CDfrmWarning"));
    setWindowTitle(QStringLiteral("Access to CD/DVD drives is denied"));
    setModal(true);
    resize(320, 200);
}
