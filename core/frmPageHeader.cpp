/*
 * A fixed-size, right-to-left dialog for editing the four page-header texts. The constructor
 * builds four boxes and two buttons, then Form_Load fills the boxes from the global HdrRight1,
 * HdrLeft1, HdrRight2 and HdrLeft2. OK passes the four texts to saveHeader, which writes them
 * scrambled into table PageHeader through DB. Only after that write succeeds are the globals
 * overwritten and the dialog accepted. On failure a message box appears, and the dialog stays open
 * with the globals unchanged.
 */
#include "frmPageHeader.h"

#include "EngineMessages.h"
#include "Errors.h"
#include "Fonts.h"
#include "Heading.h"
#include "MessageBox.h"
#include "Program.h"
#include "Scramble.h"
#include "TitleBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace core
{

namespace
{

const QString Caption = QStringLiteral("بيانات رأس الصفحة");

// Qt::AlignAbsolute keeps AlignRight and AlignLeft on the physical side; without it the dialog's
// right-to-left direction would mirror them.
QLineEdit* headerBox(QWidget* parent, const char* name, Qt::Alignment side)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(side | Qt::AlignAbsolute);
    box->setMinimumWidth(260);
    return box;
}

// Writes the texts, scrambled, into every row of PageHeader; a table without a row gets one. A
// failure says why and returns false, having changed nothing.
bool saveHeader(const QStringList& texts)
{
    try {
        // Throwing here sends a missing database through the same catch, so it is reported like a
        // failed statement.
        if (!DB)
            throw platform::RuntimeError(91, QStringLiteral("Object variable not set"));
        platform::Params scrambled;
        for (const QString& text : texts)
            scrambled.append(CodeText(text));
        // The parameters bind in the order Right1, Left1, Right2, Left2, so the texts must arrive
        // in that order. The UPDATE has no WHERE, so every existing row gets the same texts.
        if (DB->execute(QStringLiteral("UPDATE PageHeader Set Right1=?,Left1=?,Right2=?,Left2=?"),
                        scrambled) == 0)
            DB->execute(QStringLiteral("INSERT INTO PageHeader (Right1,Left1,Right2,Left2) VALUES (?,?,?,?)"),
                        scrambled);
        return true;
    } catch (const platform::RuntimeError& error) {
        platform::MsgBox(platform::failureText(QStringLiteral("لم يتم حفظ بيانات رأس الصفحة"), error),
                         platform::vbCritical + platform::vbOKOnly + platform::vbMsgBoxRight +
                             platform::vbMsgBoxRtlReading,
                         Caption);
        return false;
    }
}

} // namespace

frmPageHeader::frmPageHeader(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(InstanceName);
    setWindowTitle(Caption);
    platform::onlyCloseInTitleBar(*this);
    setLayoutDirection(Qt::RightToLeft);

    Label1 = makeHeading(this, QStringLiteral("Label1"));

    txtFirstRight = headerBox(this, "txtFirstRight", Qt::AlignRight);
    txtFirstLeft = headerBox(this, "txtFirstLeft", Qt::AlignLeft);
    txtSecondRight = headerBox(this, "txtSecondRight", Qt::AlignRight);
    txtSecondLeft = headerBox(this, "txtSecondLeft", Qt::AlignLeft);

    cmdOK = new QPushButton(QStringLiteral("&موافــــــــــــــــق"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter saves. With autoDefault off, Cancel never takes the
    // default when it has focus, so Enter still saves.
    cmdOK->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("إل&غــــــــــــــــاء"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmPageHeader::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPageHeader::cmdExit_Click);

    // Right to left: column 0 is the right-hand side.
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(txtFirstRight, 1, 0);
    layout->addWidget(txtFirstLeft, 1, 1);
    layout->addWidget(txtSecondRight, 2, 0);
    layout->addWidget(txtSecondLeft, 2, 1);
    layout->addWidget(cmdOK, 3, 0, Qt::AlignHCenter);
    layout->addWidget(cmdExit, 3, 1, Qt::AlignHCenter);
    // The dialog takes exactly the layout's size hint; with the fixed-size window hint it cannot
    // be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This must come after the boxes are created; called earlier, it would dereference null
    // pointers.
    Form_Load();
}

void frmPageHeader::Form_Load()
{
    txtFirstRight->setText(HdrRight1);
    txtFirstLeft->setText(HdrLeft1);
    txtSecondRight->setText(HdrRight2);
    txtSecondLeft->setText(HdrLeft2);
}

// The texts in memory change only with the stored ones, so the next print and the next start agree.
void frmPageHeader::cmdOK_Click()
{
    // The order here must match the UPDATE's columns and the indexes 0 to 3 used below.
    const QStringList texts{txtFirstRight->text(), txtFirstLeft->text(), txtSecondRight->text(),
                            txtSecondLeft->text()};
    if (!saveHeader(texts))
        return;
    HdrRight1 = texts.at(0);
    HdrLeft1 = texts.at(1);
    HdrRight2 = texts.at(2);
    HdrLeft2 = texts.at(3);
    accept();
}

// As Esc: closes without saving.
void frmPageHeader::cmdExit_Click()
{
    reject();
}

} // namespace core
