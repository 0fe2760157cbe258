#pragma once

// Makes the calculator windows known by name, for the Utilities › Calculators commands.
void RegisterCalculatorWindows();
