#pragma once

#include <QtGlobal>
#include <optional>

class QInputEvent;
class QKeyEvent;

// When the person made an input, on this process's monotonic clock (QElapsedTimer's, in ms).
//
// An input event carries the window system's time of making (X server time, GetMessageTime,
// the event's uptime on macOS), whose clock is not ours. The offset between the two clocks is
// learned as the smallest (delivery time − timestamp) seen: an event can only arrive after it
// was made, so the mapped time is never earlier than the real one, and an event never seems
// made before it truly was. A sample far above the offset means the window system's clock
// went back (its 32-bit milliseconds wrap after 49.7 days): the offset is learned anew.
namespace InputTime {

// Now, on the clock that MadeAt maps onto.
qint64 Now();

// Starts watching the input events that the window system delivers to this process's
// windows; only those are trusted to carry the window system's time. Idempotent.
void Watch();

// When `event` was made, for an event that the window system is delivering now (or that was
// forwarded from it to a widget). Nothing for an event without a usable timestamp: one sent or
// posted by code (timestamp 0, or a test's counter) or not from a window.
std::optional<qint64> MadeAt(const QInputEvent& event);

// True for a key press that a held key's auto-repeat made. Besides the event's own flag: on
// X11 a repeat is a release and a press of the same time, which Qt flags only when the press
// has already arrived as it handles the release.
bool IsRepeat(const QKeyEvent& event);

// What Watch does with each event delivered to a window; `deliveredAt` is Now() then.
void Learn(const QInputEvent& event, qint64 deliveredAt);

}  // namespace InputTime
