#pragma once

// Puts the program's own drawing over the application's style when that is Fusion: scroll
// bars whose thumb shows where a view stands (ScrollBarStyle) and a keyboard focus drawn apart
// from the default button (FocusStyle). Other styles draw both in their own way, which the
// desktop's users know.
namespace ProgramStyle {

void InstallOverFusion();

} // namespace ProgramStyle
