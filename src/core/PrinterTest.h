#pragma once

// The printer test page: the frame of the area the printer can reach, with a note on what
// it means for a playslip's marks.
namespace GlobalModule {

// Asks for the printer and prints the page; after Cancel nothing is printed.
void TestPrinter();

} // namespace GlobalModule
