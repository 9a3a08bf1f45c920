#pragma once

#include "DataSource.h"

#include <QComboBox>
#include <QStringListModel>

namespace platform
{

// An editable list filled from one field of a data source. Writing Text from code raises Change at
// once, as typing does; picking an entry raises Click, then Change when the text changed.
class BoundCombo : public QComboBox, public DataConsumer
{
    Q_OBJECT
public:
    explicit BoundCombo(QWidget* parent = nullptr);
    ~BoundCombo() override;

    // The list field is matched without regard to case; an empty name takes the first field.
    void setDataSource(DataSource* source, const QString& listField = QString());
    // When set, every refresh puts the first listed value (or "") into the text, as a list whose text
    // is bound to the current row of its data source does.
    void setTextFollowsFirstRow(bool follow) { m_followFirstRow = follow; }

    QString Text() const;
    void setText(const QString& text);
    // The fixed list of a combo that has no data source.
    void setFixedList(const QStringList& items);
    QStringList items() const;

    // DataConsumer
    void beginData(const QStringList& fieldNames) override;
    void addRow(const Statement& row) override;
    void endData() override;
    void beginMoreData() override;
    void endMoreData() override;

    void hidePopup() override;

signals:
    void Change();
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void replaceItems(const QStringList& items, const QString& text);
    void writeText(const QString& before, const QString& text);
    void endPick();
    bool m_picking = false; // the user is choosing an entry: Change waits for Click
    bool m_changeWaiting = false;
    QPointer<DataSource> m_source;
    QString m_listField;
    int m_listColumn = 0;
    QStringList m_pending;
    bool m_followFirstRow = false;
    QStringListModel* m_list; // the entries: a plain list, swapped whole
};

} // namespace platform
