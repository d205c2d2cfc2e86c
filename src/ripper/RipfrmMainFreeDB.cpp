// The ripper window's album look-up: the FreeDB check box, the query's
// status events, the options dialog and saving the album boxes.

#include "ripper/RipfrmMain.h"

#include "ripper/RipfrmFreeDB.h"

#include <QCheckBox>

void RipfrmMain::chkFreedbInfo_Click()
{
    if (!chkFreedbInfo->isChecked())
        flgFreeDB = 0;
}

void RipfrmMain::mnuFreeDBOptions_Click()
{
    RipfrmFreeDB dialog(this);
    ShowDialog(dialog);
}

void RipfrmMain::SaveAlbumInfo_Click() {}

void RipfrmMain::AudioCDGrabber2_FreeDBQueryStatus(int32_t status)
{
    switch (status) {
    case 3: flgFreeDB = -1; EndFreeDBQuery(); break;
    case -1:
    case -2: flgFreeDB = 0; EndFreeDBQuery(); break;
    default: break;
    }
}

void RipfrmMain::EndFreeDBQuery()
{
    SetQuerying(false);
    EnableControls(true);
    QString error;
    if (!FillTrackList(error))
        InsertItem(error, picError);
    SetActivityText(QString());
}
