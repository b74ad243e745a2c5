#pragma once

#include <array>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Recordset;
class Trap;

// The seven fields of the owner profile, shared by the first-use and the update windows: the
// captions lblData[0..6] and boxes txtBox[0..6], the highlighting of a caption while its box has
// the focus, the Enter key moving on to the next box and from the last one to the Save button,
// and the checks before a save.
class ProfileFields : public QObject
{
    Q_OBJECT

public:
    static constexpr int Count = 7;

    // Creates the captions and boxes as children of `window`.
    ProfileFields(QWidget* window, const QFont& captionFont, const QFont& boxFont);

    // Puts the fields into `layout`, a caption and its box on each row from `firstRow` on.
    void addTo(QGridLayout* layout, int firstRow, int firstColumn = 0);
    // Where Enter in the last box moves the focus.
    void setSaveButton(QPushButton* button) { m_save = button; }

    QLabel* caption(int index) const { return m_captions.at(index); }
    QLineEdit* box(int index) const { return m_boxes.at(index); }

    // Checks the boxes in order. The first failure shows its message, puts the focus into its
    // box and answers false.
    bool Check() const;
    // The boxes' texts (elements 0 to 6) followed by the full name: first name, a blank and
    // last name (element 7).
    QStringList ProfileArray() const;
    QString FullName() const;
    // Trims the window's texts and checks the boxes, then hands the profile array, completed by
    // `complete`, to `store` on the current data component object and shows the saved or the
    // not-saved box. Only a stored profile changes OwnerName, so no report is titled with a name
    // that is not in the database. True when the profile was stored.
    bool Save(QWidget* window, const std::function<void(QStringList&)>& complete,
              bool (Trap::*store)(const QStringList&));
    // Fills the boxes from each row of an owner record set in turn, so the last row's values
    // stand; a field without a value (null, not an empty text) leaves its box as it was.
    void Fill(Recordset& rs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indexOf(const QObject* box) const;
    void highlight(int index, bool focused);

    std::array<QLabel*, Count> m_captions{};
    std::array<QLineEdit*, Count> m_boxes{};
    QPushButton* m_save = nullptr;
};
