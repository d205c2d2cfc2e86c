#pragma once
// Choices about the connection to the display server, made before the
// application object opens it.

// On X11, window contents reach the server over the connection itself rather
// than through shared memory. With shared memory Qt must wait for a round
// trip to the server before it paints over an area handed to the server since
// the last such wait, and every animation of the program (the logo, the
// spectrum display, the read-outs) paints the same small area frame after
// frame: copying those few kilobytes costs less than the wait and the two
// thread wake-ups it takes. A value the user set is kept.
void PrepareDisplayConnection();
