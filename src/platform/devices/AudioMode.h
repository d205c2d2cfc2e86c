#pragma once
// Which sound devices the player and the recorder use, chosen by the
// environment so that tests and machines without sound hardware need no
// setting of the user's:
//   TUNEMILL_AUDIO=null  a null output and input on a virtual clock
//   TUNEMILL_AUDIO=none  no device at all
//   otherwise            the desktop's devices on its sound server

enum class AudioMode { Real, Null, None };

// Read afresh on every call, so that a test may switch it between cases.
AudioMode CurrentAudioMode();
