/*
 * Holds the fixed list of tips and works out which one to show for a given position. Advance takes
 * its bounds from TipList, so the list can grow without other changes here. No position is
 * remembered in this code: the caller passes one in and gets back the tip together with the
 * position to pass next time. Feeding that value back in goes through the whole list before the
 * first tip returns.
 */
#include "info/Tips.h"

namespace Tips {

// Hands out a reference to one shared list, so a call copies nothing. The reference stays valid
// until static objects are destroyed at program exit.
const QStringList &TipList()
{
    // Built on the first call and kept from then on; the language lets only one thread build it if
    // two arrive together. The order matters, since a position is an index into it: a tip added at
    // the end leaves the existing positions as they are, while one inserted or removed earlier
    // shifts those after it. The list must keep at least one entry, because Advance falls back to
    // entry 0 and divides by the size.
    static const QStringList tips{
        QStringLiteral("You can master the primary features of Quorvane in three minutes by using the menu item 'Help > Quick Tutorial'."),
        QStringLiteral("For strategy tips, use menu item 'Help > Strategy Tips.'"),
        QStringLiteral("Even if your favorite lottery is not a 'built-in' lottery, you can still set it up as a 'custom' lottery."),
        QStringLiteral("Tarrowind can analyze and predict numbers using Gaussian distribution. Use menu item 'Tools > Tarrowind'."),
        QStringLiteral("Omenwick shows trends for numbers, pairs and triplets. Use menu item 'Tools > Omenwick'."),
        QStringLiteral("Vistrel can show lottery statistics, both in tabular and graphic form. Use menu item 'Tools > Vistrel'."),
        QStringLiteral("Quorvane's scripting feature, QV Script, lets you create your own functions and routines. Use menu item 'Utilities > Scripting Laboratory'."),
        QStringLiteral("Quorvane comes with hundreds lottery setups from around the world, accessed by using the menu item 'Lottery Structure > Lottery Setup Wizard'."),
        QStringLiteral("You can check for updates to Quorvane by using the menu item 'Help > Check for Updates'."),
        QStringLiteral("If you do not use wheels, you can speed up Quorvane by selecting 'Hide Wheels' in 'Preferences > Interface'."),
        QStringLiteral("You can import prior lottery drawings by using the menu item 'Lottery Data > Import Lottery Data'."),
        QStringLiteral("Quorvane can 'remember' the Main Window size and position, if you want, using 'Preferences > Interface'."),
        QStringLiteral("You can resize the Main Window to the limits of your screen."),
        QStringLiteral("You can import both delimited (including CSV) and fixed width text files."),
        QStringLiteral("Quorvane has been around since 1989."),
        QStringLiteral("You can resize the columns in the Main Window by clicking the borders of a column and dragging."),
        QStringLiteral("Quorvane can handles a wide variety of data variations for importing."),
        QStringLiteral("You can import wheels by using the Wheel Importer (menu item 'Utilities > Wheels > Wheel Importer')."),
        QStringLiteral("A control is 'ghosted' (also known as 'grayed out' or 'disabled') because it is not needed at that time."),
        QStringLiteral("If you are going to be manually entering a large pool of numbers, you should start with the oldest drawing first."),
        QStringLiteral("There is no 'Save' button to save the data you enter in, because Quorvane automatically saves the data as you enter it."),
        QStringLiteral("Check out answers to common questions by using the menu item 'Help > Frequently Asked Questions'."),
        QStringLiteral("To backup your data, just use the menu item 'Utilities > Database Utilities > Backup Database'."),
        QStringLiteral("You can view data in chart and graphic form using Vistrel (menu item 'Tools > Vistrel')."),
        QStringLiteral("You can print out playslips for almost all lotteries using Penwright (menu item 'Utilities > Playslips > Penwright')."),
        QStringLiteral("Click the 'Question Mark' icon at the bottom right of most windows for help with that window."),
        QStringLiteral("You can generate wheels, using your own seeds, using Spinmarrow (menu item 'Utilities > Wheels > Spinmarrow')."),
        QStringLiteral("You can generate your own custom wheels by using the Gyrelda (menu item 'Utilities > Wheels > Gyrelda')."),
        QStringLiteral("If your lottery draws more than once a day, you can combine more than one lottery into a single lottery by using the Virtual Lottery Setup Wizard."),
        QStringLiteral("You can 'drag and drop' text files into many text boxes."),
        QStringLiteral("If you have a playslip you designed with Quorvane version 6, you can import it into version 8 (menu item 'Utilities > Playslips > Import Playslip Settings > Import v6 Playslip Settings')."),
        QStringLiteral("If you have a playslip you designed with Quorvane version 7, you can import it into version 8 (menu item 'Utilities > Playslips > Import Playslip Settings > Import v7 Playslip Settings')."),
        QStringLiteral("Two new analysis engines are added to Quorvane version 8: Forecast (small and large segments)."),
        QStringLiteral("New in version 8, many functions allow exporting directly to a Microsoft Excel spreadsheet."),
        QStringLiteral("You can use the Web Scraping feature to enter past drawings directly from many web pages."),
        QStringLiteral("You can print 'Special Marks' on playslips. An example of 'special marks' is choosing multiple draws."),
        QStringLiteral("You can go to any open window by selecting it in the Window menu."),
        QStringLiteral("An ellipsis following a menu selection means that a new window will open to carry out this function."),
        QStringLiteral("You can have Quorvane read back lists of numbers back to you by using the 'Proofreader' utility."),
        QStringLiteral("You can access the Help System in over 60 languages by using the menu item 'Help > Multi-lingual Online Help'."),
        QStringLiteral("To increase readability, you can have alternate lines colored in the Excel spreadsheets. Set this in Preferences."),
        QStringLiteral("Vistrel, Tarrowind, Omenwick and Pick Lottery Frequency Distribution can be found in the Tools menu.")};
    return tips;
}

// Positions count from 0. With the 42 tips here, 5 gives the tip at index 5 and next 6; 41, the
// last, gives next 0; 42 or -1 falls back to index 0 and gives next 1.
Step Advance(int tipNumber)
{
    const QStringList &tips = TipList();
    // Both bounds are tested before the list is read, because at() requires a valid index, and a
    // negative position such as -5 would also make the remainder below negative.
    const int shown = tipNumber >= 0 && tipNumber < tips.size() ? tipNumber : 0;
    // The step is counted from the corrected index, not from tipNumber, so a bad position is gone
    // after one call and next stays within 0 to 41. The size is cast to int because next is an int
    // and the braces refuse a narrowing conversion from Qt's size type.
    return {tips.at(shown), (shown + 1) % int(tips.size())};
}

} // namespace Tips
