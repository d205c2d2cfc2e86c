#pragma once
// The program's style: the platform's own (Fusion where there is none) with
// the few things the dark windows need of it.
//
// - Every pop-up that opens from a window with the skin's look (a menu, a
//   drop-down list, a box's context menu) takes that look as Qt polishes it,
//   however late it is made.
// - A check box or an option mark on a dark ground is drawn in the ink of
//   its words around the well, so that it shows ticked or not; on a light
//   ground the platform's style draws it.
// - A menu entry of an exclusive group is a round mark, shown unticked too.

// Makes the program's style the application's; once is enough, later calls
// do nothing. Called before the first window, it spares the windows a
// second polish.
void UseSkinStyle();
