#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>

namespace core
{

// The key preview of a window with tab pages: it sees every key before the window's controls.
// Enter clicks the page's default button; characters typed into a number box go through
// OnlyNumbers, which swallows them or types a replacement. Enter is handled first.
// Installed on the window and every control in it, including controls added later.
class KeyPreview : public QObject
{
    Q_OBJECT
public:
    using NumberBoxTest = std::function<bool(const QWidget*)>;

    KeyPreview(QWidget* window, NumberBoxTest isNumberBox);

    // Number boxes told by the start of their names, as "txtComming" for "txtComming(0)".
    static NumberBoxTest namesStartingWith(const QStringList& prefixes);

    // The button Enter clicks; each tab page makes its own main button the default.
    void setDefaultButton(QPushButton* button) { m_defaultButton = button; }
    QPushButton* defaultButton() const { return m_defaultButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    bool isInNumberBox(const QWidget* widget) const;
    bool pressEnter(QWidget* receiver);

    QWidget* m_window;
    NumberBoxTest m_isNumberBox;
    QPointer<QPushButton> m_defaultButton;
};

} // namespace core
