#pragma once
// Windows that show matches, users' tips, tickets or odds follow the writes the Session
// announces (Changes), whichever window or command made them and in whatever order the window
// manager activates the windows.
#include <functional>

class QObject;
class Session;

// The kinds of data a window shows, as a mask.
enum ZmenaDat : int { ZmenaZapasu = 1, ZmenaTipu = 2, ZmenaTiketu = 4, ZmenaKurzu = 8 };

// Runs `obnov` from the event loop after announcements of the kinds in `co`, once for several in
// a row, with the kinds that came. `obnov` marks the window's data stale and refreshes it at
// once when the window is visible; a hidden window refreshes from the marks when it is next
// shown. Writes the refresh makes (derived data) are not announced again. The link ends with
// `okno`.
void ObnovujPoZmenach(QObject* okno, int co, std::function<void(int prislo)> obnov);

// Announcing waits while the program shows its wait cursor: a long operation is running, and
// windows must not reload buffers under it.
void OznamujMimoDlouhouPraci(Session& S);
