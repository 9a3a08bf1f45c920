#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

namespace core
{

// Whether a window's grid shows what the data file holds. Every listing of the window runs through
// list(); one that fails says so in a message, and from then on the window refuses its writes and
// its printing with that message, until a listing runs to its end. Nothing is then written from
// fields loaded off a stale grid, nor dated by a picker the load never set.
//
// A listing that runs others (a load that lists its page) shows one message for all of them, when
// the outermost one ends:
//
//   void frmDay::ViewData()
//   {
//       m_listing.list("ViewData", [&] { ... datView->Refresh(); ... });
//   }
//   void frmDay::cmdSave_Click()
//   {
//       if (m_listing.refuses())
//           return;
//       ...
//   }
class ListingState
{
public:
    // shown: what the window lists ("عمليات اليوم"); refused: what it refuses meanwhile ("الحفظ أو
    // الطباعة"); retry: how the user lists again ("غيّر التاريخ").
    ListingState(QString shown, QString refused, QString retry);

    // Runs one listing, or one step of one: the first run-time error ends the step, and the answer
    // is whether the step ran to its end.
    bool list(const char* procedure, const std::function<void()>& step);
    // Runs a later part of the listing shown (the rest of its rows): one that fails fails the
    // listing as list() does, but one that runs to its end leaves an earlier failure standing.
    bool runLaterPart(const char* procedure, const std::function<void()>& step);
    // Runs the steps of one listing in turn, passing over a step that fails; the answer is whether
    // all of them ran to their end.
    bool listEach(const char* procedure, std::initializer_list<std::function<void()>> steps);

    // Before a write or printing: true, after showing the failure again, while the last listing
    // failed.
    bool refuses() const;
    bool failed() const { return !m_message.isEmpty(); }
    // The failure's message; empty while the listing is current.
    QString message() const { return m_message; }

private:
    QString m_shown;
    QString m_refused;
    QString m_retry;
    QString m_message;
    // The first failure of the listings running now, shown when the outermost ends.
    QString m_pending;
    int m_depth = 0;
};

} // namespace core
