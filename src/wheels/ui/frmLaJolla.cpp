/*
 * Walks the user through fetching, choosing, previewing and saving a covering design, with the
 * enabled state of the controls marking how far the user has come. The table and the design pages
 * are fetched through one HttpGet object, and Mode, set before a request starts, tells the shared
 * handlers which page has arrived. A table page fills Result, the lookup turns the chosen v, k and
 * t into WheelURL and the labels lab3, and a design page fills txtWheel, which the import reads
 * back. Changing a parameter discards what the later steps produced, so a preview cannot be saved
 * under the name of another choice.
 */
#include "wheels/ui/frmLaJolla.h"

#include "core/ErrorReporting.h"
#include "core/LongLines.h"
#include "core/WebSites.h"
#include "core/ui/CloseItem.h"
#include "core/ui/WindowRegistry.h"
#include "platform/HttpClient.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "wheels/CoveringRepository.h"
#include "wheels/WheelLines.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QUrl>

using namespace WheelWindowParts;
using namespace CoveringRepository;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 511;
const QString kNoValue = QStringLiteral("-");
const QByteArray kUserAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)";

// Both ends are included, so 2 and 8 give seven items. A from above to gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items.append(QString::number(i));
    return items;
}

// Works on a copy of the widget's current font, so a size set earlier survives.
void bold(QWidget *w)
{
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

} // namespace

void frmLaJolla::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmLaJolla"), [] { return new frmLaJolla; });
}

frmLaJolla::frmLaJolla(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmLaJolla"));
    setWindowTitle(QStringLiteral("Import La Jolla Wheel"));
    setMinimumSize(kWidth, kHeight);
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent finds
    // its widgets already built. The widgets given no geometry in this constructor, such as
    // txtWheel and lab5, get their places there.
    resize(kWidth, kHeight);

    HTTPSock = new HttpGet(this);
    HTTPSock->setObjectName(QStringLiteral("HTTPSock"));

    Label1 = label(this, "Label1", QStringLiteral("Step 1: Get Wheel Matrix from La Jolla Covering Repository:"));
    Label1->setGeometry(20, 14, 444, 20);
    bold(Label1);
    btnGetMap = button(this, "btnGetMap", QStringLiteral("Get"), QStringLiteral("Go online to get wheel matrix"));
    btnGetMap->setGeometry(496, 14, 80, 20);

    const char *lab2Names[] = {"lab20", "lab21", "lab22", "lab23"};
    const QString lab2Texts[] = {QStringLiteral("Step 2: Select Wheel Parameters"), QStringLiteral("Numbers Match (t):"),
                                 QStringLiteral("Numbers Per Wheel (v):"), QStringLiteral("Numbers Drawn (k):")};
    const QRect lab2Places[] = {{20, 45, 267, 20}, {20, 76, 141, 20}, {307, 76, 160, 20}, {20, 107, 141, 20}};
    for (size_t i = 0; i < lab2.size(); ++i) {
        lab2[i] = label(this, lab2Names[i], lab2Texts[i]);
        lab2[i]->setGeometry(lab2Places[i]);
    }
    bold(lab2[0]);
    // The starting lists agree with each other without a call to PopulateV or PopulateK: for t = 2
    // the lowest v is 4, and for v = 4 the only k is 3.
    popT = popup(this, "popT", numbers(2, 8), QStringLiteral("Select \"t\" value"));
    popT->setGeometry(164, 76, 100, 20);
    popV = popup(this, "popV", numbers(4, 99), QStringLiteral("Select \"v\" value"));
    popV->setGeometry(476, 76, 100, 20);
    popK = popup(this, "popK", numbers(3, 3), QStringLiteral("Select \"k\" value"));
    popK->setGeometry(164, 107, 100, 20);

    const char *lab3Names[] = {"lab30", "lab31", "lab32", "lab33", "lab34"};
    const QString lab3Texts[] = {QStringLiteral("Step 3: Get Description:"), QStringLiteral("Description:"), kNoValue,
                                 QStringLiteral("Quorvane Filename:"), kNoValue};
    const QRect lab3Places[] = {
        {20, 138, 237, 20}, {20, 169, 96, 20}, {114, 169, 466, 20}, {20, 200, 177, 20}, {209, 200, 367, 20}};
    // lab3[2] and lab3[4] are state as well as display. No field keeps a copy of the description
    // and the file name, so readDesignPage and btnImport_Action read them back from these labels.
    for (size_t i = 0; i < lab3.size(); ++i) {
        lab3[i] = label(this, lab3Names[i], lab3Texts[i]);
        lab3[i]->setGeometry(lab3Places[i]);
    }
    bold(lab3[0]);
    btnGet2 = button(this, "btnGet2", QStringLiteral("Get"), QStringLiteral("Calculate Quorvane's description and filename"));
    btnGet2->setGeometry(496, 137, 80, 20);

    lab40 = label(this, "lab40", QStringLiteral("Step 4: Preview Wheel"));
    lab40->setGeometry(20, 231, 177, 20);
    bold(lab40);
    btnPreview = button(this, "btnPreview", QStringLiteral("Preview"), QStringLiteral("Go online to get wheel for preview"));
    btnPreview->setGeometry(248, 231, 80, 20);

    txtWheel = new QPlainTextEdit(this);
    txtWheel->setObjectName(QStringLiteral("txtWheel"));
    txtWheel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWheel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier"), 12);
    courier.setStyleHint(QFont::Monospace);
    txtWheel->setFont(courier);

    lab5 = label(this, "lab5", QStringLiteral("Step 5: Import Wheel"));
    bold(lab5);
    btnImport = button(this, "btnImport", QStringLiteral("Import"), QStringLiteral("Import wheel"));
    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/10-Import La Jolla Wheel.html"));
    bevHelp->setFixedSize(26, 26);
    Label14 = label(this, "Label14", QStringLiteral("Status:"));
    labProgress = label(this, "labProgress", QStringLiteral("Waiting for user to click \"Get\" button..."));
    for (QLabel *l : {Label14, labProgress}) {
        QFont small = l->font();
        small.setPointSize(10);
        l->setFont(small);
    }
    // Comes after the loop because bold() copies the font as it stands, here already at 10 points.
    bold(Label14);

    // Only step 1 can be used at first. readTablePage opens the choice of parameters, showDesign
    // the preview, and readDesignPage the import.
    for (QWidget *w : std::initializer_list<QWidget *>{lab2[0], lab2[1], lab2[2], lab2[3], popT, popV, popK, lab3[0],
                                                        btnGet2, lab3[1], lab3[2], lab3[3], lab3[4], lab40, btnPreview,
                                                        lab5, btnImport})
        w->setEnabled(false);
    setTabOrder(btnGetMap, popT);
    setTabOrder(popT, popV);
    setTabOrder(popV, popK);
    setTabOrder(popK, btnGet2);
    setTabOrder(btnGet2, btnPreview);
    setTabOrder(btnPreview, txtWheel);
    setTabOrder(txtWheel, btnImport);
    setTabOrder(btnImport, bevHelp);

    connect(btnGetMap, &QPushButton::clicked, this, &frmLaJolla::btnGetMap_Action);
    connect(HTTPSock, &HttpGet::progress, this, [this](qint64 received, qint64) { HTTPSock_ReceiveProgress(received); });
    connect(HTTPSock, &HttpGet::finished, this, &frmLaJolla::HTTPSock_PageReceived);
    connect(HTTPSock, &HttpGet::error, this, &frmLaJolla::HTTPSock_Error);
    // Connected after the popups have been filled, so filling them in the constructor does not run
    // the change handlers.
    connect(popT, &QComboBox::currentIndexChanged, this, &frmLaJolla::popT_Change);
    connect(popV, &QComboBox::currentIndexChanged, this, &frmLaJolla::popV_Change);
    connect(popK, &QComboBox::currentIndexChanged, this, &frmLaJolla::popK_Change);
    connect(btnGet2, &QPushButton::clicked, this, &frmLaJolla::btnGet2_Action);
    connect(btnPreview, &QPushButton::clicked, this, &frmLaJolla::btnPreview_Action);
    connect(btnImport, &QPushButton::clicked, this, &frmLaJolla::btnImport_Action);
    BindCloseItem(this);
}

// The sizes here are those of the 600 by 511 window plus its growth. At 700 by 600, dx is 100 and
// dy is 89, so the text area becomes 656 by 251.
void frmLaJolla::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    // The descriptions and the text area take the width the window gains, the text area also
    // the height; the rows below it keep to the bottom.
    const int dx = std::max(0, width() - kWidth);
    const int dy = std::max(0, height() - kHeight);
    lab3[2]->resize(466 + dx, 20);
    lab3[4]->resize(367 + dx, 20);
    txtWheel->setGeometry(20, 263, 556 + dx, 162 + dy);
    lab5->setGeometry(20, 437 + dy, 177, 20);
    btnImport->setGeometry(248, 437 + dy, 80, 20);
    bevHelp->move(550 + dx, 462 + dy);
    // The bold caption keeps its colon whatever the font's width.
    const int caption = std::max(49, Label14->sizeHint().width());
    Label14->setGeometry(20, 468 + dy, caption, 20);
    // The caption's width is added to the left edge and taken from the width, so the status text
    // ends at 545 + dx for any caption, just short of the help button at 550 + dx. A caption of 49
    // gives x = 71 and width 474; one of 60 gives 82 and 463.
    labProgress->setGeometry(22 + caption, 468 + dy, 523 - caption + dx, 20);
}

void frmLaJolla::setStatus(const QString &text)
{
    labProgress->setText(text);
    // Paints at once instead of waiting for the event loop. Without it, a text set just before
    // long work, such as "Parsing...", would be replaced before it was seen.
    labProgress->repaint();
}

// Reads the number shown, not the index, because the lists for v and k start at different values
// as t changes.
int frmLaJolla::selected(const QComboBox *popup) const
{
    return SaturatedInt(Val(popup->currentText()));
}

void frmLaJolla::btnGetMap_Action()
{
    GlobalModule::Trap("117", [&] {
        // The links of an earlier table are dropped before the request, so if it fails Result
        // stays empty and a lookup does not use the old table.
        Result.clear();
        Mode = 1;
        HTTPSock->start(QUrl(GlobalModule::CoveringRepositorySite + QStringLiteral("/cover/table.html")),
                        CoveringRepository::TableMaxBytes, {{"User-Agent", kUserAgent}});
    });
}

void frmLaJolla::HTTPSock_ReceiveProgress(qint64 received)
{
    GlobalModule::Trap("11B", [&] {
        setStatus(QStringLiteral("Receiving data: ") + Format(double(received), u"#,###,##0") +
                  QStringLiteral(" bytes received."));
    });
}

void frmLaJolla::HTTPSock_PageReceived(const QByteArray &content)
{
    GlobalModule::Trap("11A", [&] {
        // Decoded before the mode is looked at; with Mode still 0 the page would be ignored.
        const QString page = QString::fromUtf8(content);
        if (Mode == 1)
            readTablePage(page);
        else if (Mode == 2)
            readDesignPage(page);
    });
}

void frmLaJolla::readTablePage(const QString &page)
{
    setStatus(QStringLiteral("Wheel map retrieved. Parsing..."));
    Result = TableLinks(page);
    setStatus(TableStatus(int(Result.size()), page));
    // These are enabled whatever number of links was found. The preview and the import stay as
    // they were, since they depend on a lookup.
    for (QWidget *w : std::initializer_list<QWidget *>{popK, popV, popT, lab2[0], lab2[1], lab2[2], lab2[3], btnGet2})
        w->setEnabled(true);
}

// Shows the page's text even when it refuses the import, so the user can see what came back.
void frmLaJolla::readDesignPage(const QString &page)
{
    const DesignText shown = ReadDesignPage(page);
    // A design has one short line a ticket: a line too long to lay out at once is shown cut,
    // and such a page is no design.
    const bool cut = LongLines::FirstLongLine(shown.text) > 0;
    txtWheel->setPlainText(cut ? LongLines::Cut(shown.text) : shown.text);
    // Only a design the second "Get" found, on a page that marks it, can be imported.
    if (!shown.marked || cut || lab3[4]->text() == kNoValue) {
        // Needed because an earlier preview of the same design may have left the button enabled.
        btnImport->setEnabled(false);
        setStatus(QStringLiteral("This page holds no wheel to import."));
        return;
    }
    setStatus(QStringLiteral("Wheel is ready for importation."));
    btnImport->setEnabled(true);
}

// Two kinds of failure leave the window open with its steps intact: a page over the size limit and
// an HTTP error status. Any other failure is reported with its HttpFailure number and closes the
// window.
void frmLaJolla::HTTPSock_Error(const QString &text)
{
    GlobalModule::Trap("119", [&] {
        Prompt::beep();
        // After a failed design request txtWheel may still show an earlier page, so importing is
        // turned off. A failed table request leaves the import button alone.
        if (Mode == 2)
            btnImport->setEnabled(false);
        if (HTTPSock->failure() == HttpFailure::TooLarge) {
            // No page of the repository is that large: like an error page, it enables nothing.
            Prompt::message(text);
            setStatus(text);
            return;
        }
        if (HTTPSock->failure() == HttpFailure::HttpStatus) {
            // An error page is no page of the repository: it enables nothing, and the steps
            // taken so far stay.
            const QString message = QStringLiteral("The La Jolla Covering Repository answered with an error "
                                                   "(HTTP status %1). Please try again later.")
                                        .arg(HTTPSock->status());
            Prompt::message(message);
            setStatus(message);
            return;
        }
        Prompt::message(QStringLiteral("There was a communication error with the website. ") +
                        QStringLiteral("Please try again later. (Error Code: ") +
                        QString::number(int(HTTPSock->failure())) + u')');
        close();
    });
}

// v starts two above t, which leaves room for a k between them. For t = 5 the list runs from 7 to
// 99, and the lowest v is selected.
void frmLaJolla::PopulateV()
{
    GlobalModule::Trap("123", [&] {
        // Clearing and refilling would otherwise fire popV_Change in the middle, with the popup
        // empty or half filled. The caller does the follow-up work itself.
        const QSignalBlocker quiet(popV);
        popV->clear();
        popV->addItems(numbers(selected(popT) + 2, 99));
        popV->setCurrentIndex(0);
    });
}

// Keeps t < k < v, with k at most 25. For t = 5, v = 7 gives only 6, while v = 40 gives 6 to 25.
// The selection returns to the lowest k, so an earlier choice of k is not kept.
void frmLaJolla::PopulateK()
{
    GlobalModule::Trap("122", [&] {
        const QSignalBlocker quiet(popK);
        popK->clear();
        popK->addItems(numbers(selected(popT) + 1, std::min(selected(popV) - 1, 25)));
        popK->setCurrentIndex(0);
    });
}

void frmLaJolla::popT_Change()
{
    GlobalModule::Trap("11D", [&] {
        // The order matters: PopulateK takes its upper limit from the v that PopulateV has just
        // selected.
        PopulateV();
        PopulateK();
        resetStep3();
    });
}

void frmLaJolla::popV_Change()
{
    GlobalModule::Trap("11E", [&] {
        PopulateK();
        resetStep3();
    });
}

void frmLaJolla::popK_Change()
{
    GlobalModule::Trap("11C", [&] { resetStep3(); });
}

// Takes the window back to the point before the lookup. Each parameter handler calls it last, when
// the popups already hold their new values, because the tooltip is computed from them.
void frmLaJolla::resetStep3()
{
    // A design page still on its way belongs to the parameters before this change.
    if (Mode == 2)
        HTTPSock->cancel();
    btnImport->setEnabled(false);
    txtWheel->clear();
    txtWheel->setToolTip(CalculateURL());
    lab3[0]->setEnabled(true);
    // A lookup that found nothing has disabled this button; new parameters make another try
    // worthwhile.
    btnGet2->setEnabled(true);
    lab3[2]->setText(kNoValue);
    // Besides clearing the display, the placeholder makes readDesignPage refuse an import, since
    // there is no file name to save under.
    lab3[4]->setText(kNoValue);
    btnPreview->setEnabled(false);
    lab40->setEnabled(false);
    setStatus(QStringLiteral("Waiting for user to click the second \"Get\" button..."));
}

QString frmLaJolla::CalculateURL() const
{
    return GlobalModule::Trap("11F", [&] {
        // The order here is t, k, v, while FindDesign and the LJ2QV functions take v, k, t. All
        // are plain ints, so a swap would compile unnoticed.
        return CoveringRepository::CalculateURL(GlobalModule::CoveringRepositorySite, selected(popT), selected(popK),
                                                selected(popV));
    });
}

// Looks the design up in the links already in Result, without a request. A hit needs both a link
// and a positive number of tickets b, because b goes into the description and the file name.
void frmLaJolla::btnGet2_Action()
{
    GlobalModule::Trap("116", [&] {
        btnImport->setEnabled(false);
        const int v = selected(popV);
        const int k = selected(popK);
        const int t = selected(popT);
        setStatus(QString());
        const auto design = FindDesign(Result, v, k, t);
        if (design && design->b > 0) {
            // Set only on a hit, together with enabling Preview. After a miss the old address
            // remains, but the button that uses it is disabled.
            WheelURL = design->wheelUrl;
            lab3[2]->setText(LJ2QVDesc(v, k, t, design->b));
            lab3[4]->setText(LJ2QVFilename(v, k, t, design->b));
            showDesign(true);
            setStatus(QStringLiteral("Wheel is ready for preview."));
            return;
        }
        lab3[2]->setText(kNoValue);
        lab3[4]->setText(kNoValue);
        showDesign(false);
        // A link without a number of tickets cannot name the wheel file.
        const QString message = design ? QStringLiteral("The Repository gives no number of tickets for this wheel.")
                                       : QStringLiteral("This wheel does not exist in the Repository.");
        Prompt::message(message);
        setStatus(message);
        // The same parameters would give the same answer from the same table. Changing a parameter
        // or reading the table again enables the button.
        btnGet2->setEnabled(false);
    });
}

void frmLaJolla::showDesign(bool found)
{
    // Starts at 1 because the step's heading, lab3[0], is enabled by resetStep3 and stays so
    // whether or not a design is found.
    for (size_t i = 1; i < lab3.size(); ++i)
        lab3[i]->setEnabled(found);
    btnPreview->setEnabled(found);
    lab40->setEnabled(found);
}

void frmLaJolla::btnPreview_Action()
{
    GlobalModule::Trap("118", [&] {
        // Must be set before the request starts: it sends the reply to readDesignPage and lets
        // resetStep3 cancel the request if a parameter changes meanwhile.
        Mode = 2;
        HTTPSock->start(QUrl(GlobalModule::CoveringRepositorySite + QStringLiteral("/cover/") + WheelURL),
                        CoveringRepository::DesignMaxBytes, {{"User-Agent", kUserAgent}});
    });
}

void frmLaJolla::btnImport_Action()
{
    GlobalModule::Trap("138", [&] {
        // Takes the text from the editable text area, not from the downloaded page, so changes
        // made by the user are imported too. No value means that no wheel was found between the
        // two marker lines, and nothing is saved.
        const std::optional<QString> text = ImportText(txtWheel->toPlainText());
        if (!text) {
            Prompt::beep();
            Prompt::message(QStringLiteral("The text holds no wheel between the lines \"") + WheelStart +
                            QStringLiteral("\" and \"") + WheelEnd + QStringLiteral("\". Nothing was imported."));
            return;
        }
        // This is a real file name, not the placeholder: the import button is enabled only when a
        // name is present, and the code that resets the name also disables the button.
        const QString name = lab3[4]->text();
        QString message;
        if (!WheelLines::Save(connection(), name, WheelLines::SplitLines(*text), &message)) {
            Prompt::beep();
            Prompt::message(message);
            setStatus(QStringLiteral("The wheel was not imported."));
            // The button and the text stay as they are, so the user can correct the text and try
            // again.
            return;
        }
        Prompt::message(QStringLiteral("Wheel saved as '") + name +
                        QStringLiteral("', and will appear in the Suggestion popup menu as '") + lab3[2]->text() +
                        QStringLiteral("'."));
        setStatus(QStringLiteral("Wheel has been successfully imported."));
    });
}
