#include "converter/ConverterfrmOgg.h"

#include "converter/ConverterfrmDialog.h"

ConverterfrmOgg::ConverterfrmOgg(ConverterfrmDialog& converter) : QDialog(&converter)
{
    setObjectName(QStringLiteral("ConverterfrmOgg"));
    setWindowTitle(QStringLiteral("ConverterfrmOgg"));
    setModal(true);
    resize(320, 200);
}
