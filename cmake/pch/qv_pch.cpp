// Gives each precompiled-header target something to compile.
