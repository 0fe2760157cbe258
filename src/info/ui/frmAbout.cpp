#include "info/ui/frmAbout.h"

#include "core/Copyright.h"
#include "core/ErrorReporting.h"
#include "core/Maker.h"
#include "core/ui/CloseItem.h"
#include "core/ui/ProgramVersion.h"
#include "core/ui/SplashPicture.h"
#include "core/ui/WindowRegistry.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Makes an empty label at a fixed place; the caller sets the text. Nothing grows with the content,
// so a longer text or larger font needs a larger rectangle.
QLabel *label(QWidget *parent, const char *name, int pointSize, const QRect &geometry)
{
    auto *result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    QFont font = result->font();
    font.setPointSize(pointSize);
    result->setFont(font);
    result->setGeometry(geometry);
    return result;
}

// A single arg() call replaces both places marked %1, so the program's name is passed once.
QString credits()
{
    return QStringLiteral(
               "%1 was made possible only by the support of the following companies and organisations: "
               "the Debian Project; the Free Software Foundation; the GNOME Project; the KDE community; the La "
               "Jolla Covering Repository; the Liberation fonts project; the PCRE2 project; the Qt Company; the "
               "SQLite developers; and of all the users who suggested improvements to %1.\n")
        .arg(Maker::programName());
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The coordinates below are worked out for this size. The picture ends at 20 + 480 = 500, and
    // the text column starts 20 further on, at 520. A new size means new positions for the column
    // and for OK.
    setFixedSize(828, 400);
    setModal(true);
    // Without a window frame, this line marks the edge of the box. The selector names the class,
    // so the child widgets do not get a border too.
    setStyleSheet(QStringLiteral("frmAbout { border: 1px solid #808080; }"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("Close window"));
    btnOK->setDefault(true);
    btnOK->setGeometry(728, 362, 80, 26);

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(20, 20, 480, 360);
    // The label does not scale its picture: one larger than 480 by 360 would be cut off.
    ImageWell1->setPixmap(SplashPicture());

    const int left = 520;
    // 828 - 520 - 20 leaves 288, so the column ends at 808, the same right edge as the OK button
    // (728 + 80).
    const int width = 828 - left - 20;
    labTitle = label(this, "labTitle", 24, QRect(left, 20, width, 40));
    labProgramVersion = label(this, "labProgramVersion", 11, QRect(left, 64, width, 20));
    labCopyright = label(this, "labCopyright", 11, QRect(left, 86, width, 20));
    labReserved = label(this, "labReserved", 10, QRect(left, 112, width, 40));
    labReserved->setWordWrap(true);
    // Both names go in with one arg() call, so a percent sign in the first could not be taken for
    // the place of the second.
    labReserved->setText(QStringLiteral("All rights reserved.\n%1\u2122 is a trademark of %2.")
                             .arg(Maker::programName(), Maker::name()));

    auto *GroupBox1 = new QGroupBox(QStringLiteral("Credits and Acknowledgments"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    QFont groupFont = GroupBox1->font();
    groupFont.setPointSize(11);
    GroupBox1->setFont(groupFont);
    GroupBox1->setGeometry(left, 160, width, 190);
    TextArea1 = new QTextEdit(GroupBox1);
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setReadOnly(true);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text area would otherwise take over the group box's 11-point font, so it is given its
    // own size.
    QFont textFont = TextArea1->font();
    textFont.setPointSize(10);
    TextArea1->setFont(textFont);
    TextArea1->setPlainText(credits());
    auto *groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->setContentsMargins(6, 4, 6, 6);
    groupLayout->addWidget(TextArea1);

    // OK is both the default and the cancel button: QDialog sends Escape to reject().
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    BindCloseItem(this);

    // Centres the box in the part of the screen that panels leave free. With a free area of 1920
    // by 1040 at the origin, the centres are (959, 519) and (413, 199), so the box goes to (546,
    // 320). Without a primary screen the position is left to the window system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Event_Open();
}

void frmAbout::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
}

// Writes the texts that are fetched from other modules. It needs the three labels to exist, so it
// cannot be called before the constructor has made them.
void frmAbout::Event_Open()
{
    // The labels are filled afresh each time a window is made, so the copyright's last year
    // is the year of this opening.
    GlobalModule::Trap(
        "1BA",
        [&] {
            labCopyright->setText(GlobalModule::CalcCopyright());
            setWindowTitle(QStringLiteral("About Quorvane"));
            labTitle->setText(Maker::programName());
            labProgramVersion->setText(QStringLiteral("Program version: ") + FullProgramVersion());
        },
        false);
}
