#include "converter/ConverterfrmMP3.h"

#include "converter/ConverterfrmDialog.h"

ConverterfrmMP3::ConverterfrmMP3(ConverterfrmDialog& converter) : QDialog(&converter)
{
    setObjectName(QStringLiteral("ConverterfrmMP3"));
    setWindowTitle(QStringLiteral("MP3 Lame 3.91 Encoder Option"));
    setModal(true);
    resize(320, 200);
}
