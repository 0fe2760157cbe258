#pragma once

// Verify Wheel: the user picks one wheel file and is told, in plain words, how it disagrees
// with its name: its form, and the guarantee the name states. It opens no window of its own:
// an open-file dialog, a progress box while a large wheel's guarantee is checked, then
// message boxes.
namespace VerifyWheelCommand {

// Makes the menu command reach Run through the name "VerifyWheel".
void Register();

// Asks for the file, checks it and shows the outcome: "This wheel appears OK." only when the
// check ran and found nothing; otherwise one box per finding, in the order 1, 2, 4, 8, then
// one for the first draw the wheel's tickets do not meet as its name promises. A
// check that could not be made has already been reported as the error it is, and nothing
// more is shown.
void Run();

} // namespace VerifyWheelCommand
