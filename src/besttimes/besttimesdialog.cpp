/*
 * Builds the Best Times window from fixed twip geometry and fills its two columns through load,
 * which runs again after a confirmed reset. load reads the table under a ScoresTransaction,
 * formats each name and time, shows or hides the unsaved note, and places the window beside the
 * main window. The window's height without the note is taken once in the constructor, and
 * showUnsavedNote adds the note's wrapped height to it. done calls the close callback after every
 * way of closing.
 */
#include "besttimes/besttimesdialog.h"

#include "ui/dialoginset.h"
#include "ui/dialogframe.h"
#include "ui/placement.h"
#include "besttimes/besttimes.h"
#include "besttimes/scorestransaction.h"
#include "settings/settingsstore.h"
#include "settings/settingvalues.h"
#include "ui/twips.h"

#include <QFrame>
#include <QLocale>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A stored time as the player reads it: the language's decimal separator.
QString shownTime(const QString &stored)
{
    QString shown = stored;
    // Only text that parses as a number gets the locale's separator. Example: "123.5" shows as
    // "123,5" under a comma locale; any other text is shown unchanged.
    if (toNumber(stored))
        shown.replace(u'.', QLocale().decimalPoint());
    return shown;
}

QLabel *makeLabel(const char *name, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so a stored name is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QPushButton *makeButton(const char *name, const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

BestTimesDialog::BestTimesDialog(SettingsStore &store, QWidget *mainWindow, std::function<void()> onClosed,
                     QWidget *parent)
    : QDialog(parent ? parent : mainWindow,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_store(store)
    , m_mainWindow(mainWindow)
    , m_onClosed(std::move(onClosed))
{
    setUpGameDialog(this, QStringLiteral("BestTimesDialog"), bestTimesTitle(), 4215, 2130);

    // Created in tab order: OK first, so it has the focus when the window opens.
    QPushButton *ok = makeButton("OK", tr("OK"), this, twipsRect(2880, 1680, 1215, 375));
    ok->setDefault(true);
    QPushButton *reset = makeButton("ResetScoresButton", tr("&Reset Scores"), this,
                                    twipsRect(1560, 1680, 1215, 375));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ScoresFrame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(twipsRect(120, 240, 3975, 1335));
    m_names = makeLabel("NamesLabel", frame, Qt::AlignLeft | Qt::AlignTop);
    m_names->setGeometry(twipsRect(120, 240, 2535, 975));
    m_scores = makeLabel("ScoresLabel", frame, Qt::AlignRight | Qt::AlignTop);
    m_scores->setGeometry(twipsRect(2760, 240, 1095, 975));

    QLabel *captions = makeLabel("CaptionsLabel", this, Qt::AlignLeft | Qt::AlignTop);
    QFont bold = font();
    bold.setBold(true);
    captions->setFont(bold);
    // One label carries both captions, set apart by runs of spaces.
    captions->setText(QString(6, u' ') + tr("Name") + QString(35, u' ') + tr("Time"));
    captions->move(twipsRect(120, 75, 0, 0).topLeft());
    captions->adjustSize();
    m_unsavedNote = makeLabel("UnsavedNote", this, Qt::AlignLeft | Qt::AlignTop);
    m_unsavedNote->setWordWrap(true);
    m_unsavedNote->setText(tr("These times are not saved yet: the game keeps them while it runs and saves "
                              "them as soon as it can."));
    // Height 0 here; showUnsavedNote sets the real height when the note is shown.
    m_unsavedNote->setGeometry(twipsRect(120, 2130, 3975, 0));
    // The height captured below is taken with the note hidden, so it is the base that
    // showUnsavedNote adds to.
    m_unsavedNote->hide();
    widenToFit(this);
    m_tableHeight = height();

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(reset, &QPushButton::clicked, this, &BestTimesDialog::confirmReset);

    load();
}

void BestTimesDialog::load()
{
    // A read-only transaction: nothing is committed because nothing changes.
    const ScoresTransaction reading(m_store);
    QString names;
    QString scores;
    int rank = 0;
    for (const BestTimeEntry &entry : readBestTimes(m_store)) {
        // Example line: "1.  Anonymous", with the default name translated.
        names += QString::number(++rank) + QStringLiteral(".  ") + shownName(entry.name) + u'\n';
        scores += shownTime(entry.time) + QStringLiteral(" ms\n");
    }
    m_names->setText(names);
    m_scores->setText(scores);
    showUnsavedNote(bestTimesUnsaved(m_store));
    placeNearMainWindow(this, m_mainWindow);
}

void BestTimesDialog::showUnsavedNote(bool shown)
{
    m_unsavedNote->setVisible(shown);
    if (shown)
        m_unsavedNote->resize(m_unsavedNote->width(), m_unsavedNote->heightForWidth(m_unsavedNote->width()));
    const int below = twipsRect(0, 0, 0, 120).height();
    // Without the note the window returns to its table height; with it, the window grows by the
    // note plus a bottom margin.
    setFixedHeight(m_tableHeight + (shown ? m_unsavedNote->height() + below : 0));
}

void BestTimesDialog::confirmReset()
{
    QMessageBox box(QMessageBox::Question, tr("Reset Scores"),
                    tr("Are you sure you want to clear all high scores?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    // No is the default, so Enter alone does not clear the table.
    box.setDefaultButton(QMessageBox::No);
    insetDialog(box);
    if (box.exec() != QMessageBox::Yes)
        return;
    // The reset is committed at once, and load shows the new table together with its unsaved
    // state.
    resetBestTimes(m_store);
    load();
}

void BestTimesDialog::done(int result)
{
    // done covers accept, Escape and the title bar's close, and the callback runs after the dialog
    // has closed.
    QDialog::done(result);
    if (m_onClosed)
        m_onClosed();
}

void showBestTimesDialog(SettingsStore &store, QWidget *mainWindow, std::function<void()> onClosed,
                   QWidget *parent)
{
    // Lives on the stack: exec blocks until the player closes the window.
    BestTimesDialog window(store, mainWindow, std::move(onClosed), parent);
    insetDialog(window);
    window.exec();
}
