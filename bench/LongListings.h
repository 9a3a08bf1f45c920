#pragma once

// The search window's long listings: a correction in a long result ordered by name, listed again
// to its first screen and to its last row, against the same search listed at once; sorting and
// Ctrl+End on every credit row, with the longest time the screen thread ran no event; and another
// program writing while the credit rows arrive, with its longest wait for the file.

#include "ColdWarm.h"
#include "Convert.h"
#include "DataFile.h"
#include "EntryFields.h"
#include "Errors.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "Sqlite.h"
#include "frmFind.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace bench
{

// The longest stretch in which the screen thread ran no event: a timer looks every few
// milliseconds, and the gaps between its turns are the stalls.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_since.restart()); });
    }
    void start()
    {
        m_since.start();
        m_timer.start();
    }
    void stop()
    {
        m_longest = std::max(m_longest, m_since.elapsed());
        m_timer.stop();
    }
    // Over every run since the last reset.
    qint64 longest() const { return m_longest; }
    void reset() { m_longest = 0; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Another program that writes every 100 ms on a connection of its own, waiting for the file at
// most 200 ms as an ordinary program does.
class OtherWriter
{
public:
    void start()
    {
        m_done = false;
        m_started = false;
        m_thread = std::thread([this] {
            auto db =
                platform::Database::open(platform::programFolder() + data::DataFileName, core::dataFileKey());
            sqlite3_busy_timeout(db->handle(), 200);
            // What is timed is the wait for the file, not for the disk.
            db->executeScript(QStringLiteral("PRAGMA synchronous = OFF;"));
            while (!m_done) {
                QElapsedTimer wait;
                wait.start();
                try {
                    db->execute(QStringLiteral("UPDATE Main SET Notes = Notes WHERE ID = 1"));
                    ++m_writes;
                } catch (const platform::DbError&) {
                    ++m_failures;
                }
                m_longest = std::max<qint64>(m_longest, wait.elapsed());
                m_started = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        while (!m_started)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void stop()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    ~OtherWriter() { stop(); }
    QString note() const
    {
        return QStringLiteral("another program's writes: %1, %2 failed; longest wait %3 ms (target 100)%4")
            .arg(m_writes.load())
            .arg(m_failures.load())
            .arg(m_longest.load())
            .arg(m_longest > 100 || m_failures > 0 ? QStringLiteral("  MISSED") : QString());
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_done = false, m_started = false;
    std::atomic<int> m_writes = 0, m_failures = 0;
    std::atomic<qint64> m_longest = 0;
};

class LongListings
{
public:
    // searchInCredit: the search window, open in credit mode.
    explicit LongListings(std::function<journal::frmFind&()> searchInCredit)
        : m_window(std::move(searchInCredit))
    {
    }

    QList<Operation> operations()
    {
        QList<Operation> ops;
        const auto listed = [this] {
            return QStringLiteral("%1 rows listed")
                .arg(m_find->msfView->Rows() - m_find->msfView->FixedRows());
        };
        const QString relisted = QStringLiteral(
            "search: a correction in a 270,000-row result ordered by name, every row listed again");
        Operation firstScreen{
            QStringLiteral("search: a correction in a 270,000-row result ordered by name, first screen"),
            150,
            150,
            [this] { window(); },
            [this] {
                m_find->cmdUpdate->click();
                // Painted, before the event loop's timers bring the rest.
                QApplication::processEvents(QEventLoop::X11ExcludeTimers);
            },
            listed};
        firstScreen.beforeEach = [this] { correctionReady(); };
        ops << firstScreen;
        Operation again{relisted,
                        0,
                        0,
                        [this] { window(); },
                        [this] {
                            m_find->cmdUpdate->click();
                            while (m_find->datView->isListing())
                                QApplication::processEvents();
                        },
                        listed};
        again.beforeEach = [this] { correctionReady(); };
        ops << again;
        Operation atOnce{QStringLiteral("search: by amount, sale > 80 (the same result listed at once)"),
                         0,
                         0,
                         [this] { searchReady(); },
                         [this] { m_find->cmdFindCoust_Click(); },
                         listed};
        atOnce.baseOf = relisted;
        atOnce.ratioTarget = 1.5;
        ops << atOnce;

        for (const bool sort : {true, false}) {
            Operation every{sort ? QStringLiteral("search: all credit rows sorted by sale")
                                 : QStringLiteral("search: all credit rows, Ctrl+End"),
                            0,
                            0,
                            [this] { window(); },
                            [this, sort] {
                                m_stalls.start();
                                if (sort) {
                                    m_find->cmbOrderFuture->setCurrentIndex(1);
                                    m_find->cmbOrderFuture_Click();
                                } else {
                                    m_find->msfView->setFocus();
                                    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                                    QApplication::sendEvent(m_find->msfView, &press);
                                }
                                m_stalls.stop();
                            },
                            [this, listed] {
                                return listed() + QStringLiteral("; longest stall of the screen thread %1 ms "
                                                                 "(target 200)%2")
                                                      .arg(m_stalls.longest())
                                                      .arg(m_stalls.longest() > 200
                                                               ? QStringLiteral("  MISSED")
                                                               : QString());
                            }};
            every.beforeEach = [this] {
                m_find->optFuture_Click();
                m_stalls.reset();
            };
            every.memoryTarget = false;
            ops << every;
        }

        Operation written{QStringLiteral("search: all credit rows listed while another program writes"),
                          0,
                          0,
                          [this] { window(); },
                          [this] {
                              m_find->msfView->listEveryRow();
                              m_writer.stop();
                          },
                          [this] { return m_writer.note(); }};
        written.beforeEach = [this] {
            m_find->optFuture_Click();
            m_writer.start();
        };
        written.memoryTarget = false;
        ops << written;
        return ops;
    }

private:
    journal::frmFind& window()
    {
        m_find = &m_window();
        return *m_find;
    }
    // The sales over 80 in credit mode, ordered by the customer's name.
    void searchReady()
    {
        journal::frmFind& w = window();
        w.optCoust[1]->setChecked(true);
        w.optExportFind->setChecked(true);
        w.txtCoust->setText(QStringLiteral("80"));
    }
    // The search listed, its fifth row loaded into the fields, its correction to be answered Yes;
    // the correction writes the row's own values again, so that every run finds the same file.
    void correctionReady()
    {
        searchReady();
        m_find->cmdFindCoust_Click();
        m_find->SSTab2->setCurrentIndex(journal::frmFind::EditPage);
        m_find->msfView->setRow(5);
        m_find->msfView_EnterCell();
        platform::DialogQueue::clear();
        platform::DialogQueue::queueAnswer(platform::vbYes);
    }

    std::function<journal::frmFind&()> m_window;
    journal::frmFind* m_find = nullptr;
    StallMeter m_stalls;
    OtherWriter m_writer;
};

} // namespace bench
