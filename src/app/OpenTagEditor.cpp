/*
 * Runs the tag editor modally over the playlist, with a lambda that asks the window for its last
 * started path whenever the editor needs it.
 */
#include "app/OpenTagEditor.h"

#include "app/frmMain.h"
#include "playlist/PlayItems.h"
#include "playlist/frmInfo.h"

void OpenTagEditor(frmMain& main)
{
    if (main.ListViewPlaylist->RowCount() == 0)
        return;
    if (CurPlayItem == 0)
        CurPlayItem = 1;
    frmInfo editor(*main.ListViewPlaylist, [&main] { return main.LastStartedPath(); }, &main);
    editor.exec();
}
