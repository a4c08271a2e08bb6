/*
 * Builds a modal dialog that composes a contact-list row element descriptor from a type, the Odd
 * and Avatar choices and seven conditions, then pushes it as an undoable create command. Each
 * condition is a TCondition that pairs an operator list with a value control and a key; the
 * conditions are kept as a common list and an old-type list that groups ignore. Every control
 * change reruns Parametrs, which writes the descriptor and also enables or disables controls, so
 * the enabled state tracks the current choices. Create checks the typed values for commas, builds
 * the descriptor again, pushes the command and closes the dialog.
 */
#include "CLElementCreaterForm.h"

#include "NamedControls.h"

#include "contactlist/ModernSkinCommands.h"
#include "contactlist/ModernSkinManager.h"
#include "core/MessageBoxes.h"
#include "i18n/LangConsts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The entries of an operator list.
enum { NotUsed = 0, Equal = 1, NotEqual = 2 };

QLineEdit *NamedEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Entries keep their order, so an entry's index is its position in `entries`; the operator enum
// relies on this for the lists that OperatorBox builds.
QComboBox *NamedList(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    return list;
}

} // namespace

TCLElementCreaterForm::TCLElementCreaterForm(TSkinManagers &managers, QWidget *centreOn)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_managers(managers)
    , m_centreOn(centreOn)
{
    setObjectName(QStringLiteral("CLElementCreaterForm"));
    setWindowTitle(QStringLiteral("CL Element"));
    setFixedSize(531, 213);
    setModal(true);

    // The current text goes into the descriptor as it stands (Type=Contact), and the text Group
    // switches the old-type conditions off.
    sComboBox1 = NamedList(this,
                           "sComboBox1",
                           { QStringLiteral("Contact"),
                             QStringLiteral("MetaContact"),
                             QStringLiteral("SubContact"),
                             QStringLiteral("Group") });
    // Odd and Avatar are read by index: 0 leaves the key out, 1 writes True and 2 writes False, so
    // the entry texts never reach the descriptor.
    sComboBox2 = NamedList(this,
                           "sComboBox2",
                           { QStringLiteral("Not Used"),
                             QStringLiteral("Used - True"),
                             QStringLiteral("Used - False") });
    sComboBox8 = NamedList(
        this,
        "sComboBox8",
        { QStringLiteral("Not used"), QStringLiteral("True"), QStringLiteral("False") });
    sSpinEdit1 = NamedSpin(this, QStringLiteral("sSpinEdit1"), 999, 0);
    sSpinEdit2 = NamedSpin(this, QStringLiteral("sSpinEdit2"), 999, 0);
    sEdit1 = NamedEdit(this, "sEdit1", QStringLiteral("Miranda IM"));
    sEdit2 = NamedEdit(this, "sEdit2", QStringLiteral("ICQ"));
    sEdit3 = NamedEdit(this, "sEdit3", QString());
    sComboBox11 = NamedList(this,
                            "sComboBox11",
                            { "OFFLINE",
                              "ONLINE",
                              "AWAY",
                              "DND",
                              "NA",
                              "OCCUPIED",
                              "FREECHAT",
                              "INVISIBLE",
                              "ONTHEPHONE",
                              "OUTTOLUNCH",
                              "IDLE" });
    sComboBox12 = NamedList(this,
                            "sComboBox12",
                            { QStringLiteral("First"),
                              QStringLiteral("First-Single"),
                              QStringLiteral("Middle"),
                              QStringLiteral("Last") });
    // The order within each list sets the order of keys in the descriptor and the indices used
    // later: m_common[2] is the name, m_oldType[0] the protocol and m_oldType[2] the group.
    m_common = { { OperatorBox("sComboBox3"), sSpinEdit1, "Indent" },
                 { OperatorBox("sComboBox4"), sSpinEdit2, "Index" },
                 { OperatorBox("sComboBox5"), sEdit1, "Name" } };
    m_oldType = { { OperatorBox("sComboBox6"), sEdit2, "Protocol" },
                  { OperatorBox("sComboBox7"), sComboBox11, "Status" },
                  { OperatorBox("sComboBox9"), sEdit3, "Group" },
                  { OperatorBox("sComboBox10"), sComboBox12, "GroupPos" } };
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CreateButton = new QPushButton(QStringLiteral("Create"), this);
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    CreateButton->setDefault(true);

    // Two columns of conditions: caption, operator, value.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    // Each column of conditions takes four grid columns: caption at column*4, operator or choice
    // at +1, value at +2. For the right column that is 4, 5 and 6, and grid column 3 is left as
    // the spacer between the two columns.
    auto row = [this, grid](int r,
                            int column,
                            const char *labelName,
                            const char *caption,
                            QWidget *choice,
                            QWidget *value) {
        grid->addWidget(
            NamedLabel(this, QLatin1String(labelName), QLatin1String(caption)), r, column * 4);
        // A choice without a value control takes the value's room too.
        grid->addWidget(choice, r, column * 4 + 1, 1, value ? 1 : 2);
        if (value)
            grid->addWidget(value, r, column * 4 + 2);
    };
    row(1, 0, "TypeLabel", "Type:", sComboBox1, nullptr);
    row(2, 0, "OddLabel", "Odd:", sComboBox2, nullptr);
    row(3, 0, "IndentLabel", "Indent:", m_common[0].Operator, sSpinEdit1);
    row(4, 0, "IndexLabel", "Index:", m_common[1].Operator, sSpinEdit2);
    row(5, 0, "NameLabel", "Name", m_common[2].Operator, sEdit1);
    grid->addWidget(NamedLabel(this,
                               QStringLiteral("OldTypeParametrsLabel"),
                               QStringLiteral("Old type parametrs:")),
                    0,
                    4,
                    1,
                    3);
    row(1, 1, "ProtocolLabel", "Protocol:", m_oldType[0].Operator, sEdit2);
    row(2, 1, "StatusLabel", "Status:", m_oldType[1].Operator, sComboBox11);
    row(3, 1, "AvatarLabel", "Avatar", sComboBox8, nullptr);
    row(4, 1, "GroupLabel", "Group:", m_oldType[2].Operator, sEdit3);
    row(5, 1, "GroupPosLabel", "Group pos:", m_oldType[3].Operator, sComboBox12);
    grid->setColumnMinimumWidth(3, 12);
    // The typed values get the room the lists leave.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);
    for (const TCondition &condition : m_common + m_oldType)
        condition.Operator->setMaximumWidth(84);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addWidget(CreateButton);
    grid->addLayout(buttons, 6, 0, 1, 7);

    // By this point every list exists, so the fixed lists and the seven operator lists made by
    // OperatorBox all get the change handler.
    for (QComboBox *list : findChildren<QComboBox *>())
        connect(
            list, &QComboBox::currentIndexChanged, this, &TCLElementCreaterForm::sComboBox1Change);
    for (QSpinBox *spin : { sSpinEdit1, sSpinEdit2 })
        connect(spin, &QSpinBox::valueChanged, this, &TCLElementCreaterForm::sComboBox1Change);
    for (QLineEdit *edit : { sEdit1, sEdit2, sEdit3 })
        connect(edit, &QLineEdit::textChanged, this, &TCLElementCreaterForm::sComboBox1Change);
    connect(CancelButton, &QPushButton::clicked, this, &TCLElementCreaterForm::CancelButtonClick);
    connect(CreateButton, &QPushButton::clicked, this, &TCLElementCreaterForm::CreateButtonClick);
    // After addItems each list sits at index 0, so every operator starts at Not used and this
    // first pass disables all value controls.
    sComboBox1Change();
}

// Index 0 is NotUsed, 1 is Equal (=) and 2 is NotEqual (^); AppendCondition and TypedValuesInUse
// read the index, not the text.
QComboBox *TCLElementCreaterForm::OperatorBox(const char *name)
{
    return NamedList(
        this, name, { QStringLiteral("Not used"), QStringLiteral("="), QStringLiteral("^") });
}

bool TCLElementCreaterForm::IsGroupType() const
{
    return sComboBox1->currentText() == QLatin1String("Group");
}

// Reads by the control's actual type: a spin box at 5 gives "5", a line edit gives its text, a
// list its current entry; any other widget, or a null Value, gives an empty string.
QString TCLElementCreaterForm::ValueText(const TCondition &condition) const
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(condition.Value))
        return QString::number(spin->value());
    if (const auto *edit = qobject_cast<const QLineEdit *>(condition.Value))
        return edit->text();
    if (const auto *list = qobject_cast<const QComboBox *>(condition.Value))
        return list->currentText();
    return QString();
}

// Enabling the value control only while its operator is in use is how each change refreshes the
// enabled state; Name at = with text Bob appends Name=Bob,.
void TCLElementCreaterForm::AppendCondition(QString &s, const TCondition &condition) const
{
    const int op = condition.Operator->currentIndex();
    condition.Value->setEnabled(op == Equal || op == NotEqual);
    if (op != Equal && op != NotEqual)
        return;
    s += QLatin1String(condition.Key) + (op == Equal ? u'=' : u'^') + ValueText(condition) + u',';
}

// Every key is written with a trailing comma and the last comma is chopped, so type Contact, Odd
// True and Indent = 3 give Type=Contact,Odd=True,Indent=3. The Type entry is always there, so the
// chop never empties s.
void TCLElementCreaterForm::Parametrs(QString &result)
{
    QString s = QStringLiteral("Type=") + sComboBox1->currentText() + u',';
    if (sComboBox2->currentIndex() == 1)
        s += QStringLiteral("Odd=True,");
    else if (sComboBox2->currentIndex() == 2)
        s += QStringLiteral("Odd=False,");
    for (const TCondition &condition : m_common)
        AppendCondition(s, condition);

    // The old-type conditions do not apply to groups: their controls rest.
    const bool group = IsGroupType();
    sComboBox8->setEnabled(!group);
    for (const TCondition &condition : m_oldType) {
        condition.Operator->setEnabled(!group);
        // For groups AppendCondition is skipped, so nothing re-enables these value controls until
        // the type changes.
        if (group)
            condition.Value->setEnabled(false);
    }
    if (!group) {
        AppendCondition(s, m_oldType[0]); // protocol
        AppendCondition(s, m_oldType[1]); // status
        if (sComboBox8->currentIndex() == 1)
            s += QStringLiteral("HasAvatar=True,");
        else if (sComboBox8->currentIndex() == 2)
            s += QStringLiteral("HasAvatar=False,");
        AppendCondition(s, m_oldType[2]); // group
        AppendCondition(s, m_oldType[3]); // group position
    }
    s.chop(1);

    // The descriptor is the element header, six identical state entries and then the selector
    // built above.
    result = QStringLiteral("ClElement:Cl,");
    for (int state = 0; state < 6; ++state)
        result += QStringLiteral("StretchBoth,none.png,0,0,0,0,255,");
    result += s;
}

void TCLElementCreaterForm::sComboBox1Change()
{
    // Only the side effect on the controls is wanted; the descriptor built here is dropped.
    QString unused;
    Parametrs(unused);
}

void TCLElementCreaterForm::showEvent(QShowEvent *event)
{
    // Centring uses the top-level window of m_centreOn; the refresh matters because the dialog
    // keeps its values between showings.
    if (m_centreOn)
        move(m_centreOn->window()->geometry().center() - rect().center());
    sComboBox1Change();
    QDialog::showEvent(event);
}

// Only name, protocol and group hold free text; the others are numbers or fixed entries. Protocol
// and group are skipped for groups because they are not written then.
QStringList TCLElementCreaterForm::TypedValuesInUse() const
{
    QStringList values;
    auto add = [&values, this](const TCondition &condition) {
        if (condition.Operator->currentIndex() != NotUsed)
            values << ValueText(condition);
    };
    add(m_common[2]);
    if (!IsGroupType()) {
        add(m_oldType[0]);
        add(m_oldType[2]);
    }
    return values;
}

void TCLElementCreaterForm::CreateButtonClick()
{
    // Without a contact-list skin manager the click does nothing and the dialog stays open.
    TModernSkinManager *manager = m_managers.Modern;
    if (!manager)
        return;
    // A comma would end the condition early and start a wrong one.
    for (const QString &value : TypedValuesInUse()) {
        if (value.contains(u',')) {
            QelDlg(MsgError, MsgCommaRefused, mtError);
            return;
        }
    }
    QString descriptor;
    Parametrs(descriptor);
    // The command goes through the manager's undo stack so the creation can be undone; the dialog
    // closes only after the push.
    PushSkinCommand(manager->UndoStack(),
                    new TModernCreateObjectCommand(*manager, eiRowElement, descriptor));
    accept();
}

void TCLElementCreaterForm::CancelButtonClick()
{
    reject();
}
