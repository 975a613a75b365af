// The message-sequence matcher that tests of window and dialog procedures
// share: rows of window, message, sent or posted, parameters, optional.
#include <algorithm>
#include <cstdio>

#include "host/window/testing.h"

namespace host::test {
namespace {

// Compares one recorded message with one expected row. The recorded result plays no part.
bool RowMatches(const RecordedMessage &m, const ExpectedMessage &e) {
    if (m.hwnd != e.hwnd || m.msg != e.msg) {
        return false;
    }
    // Only Sent and Posted restrict the delivery; the remaining value accepts both.
    if ((e.delivery == Delivery::Sent && !m.sent) || (e.delivery == Delivery::Posted && m.sent)) {
        return false;
    }
    // An empty optional accepts any value, while one that holds a null parameter demands null.
    return (!e.mp1 || *e.mp1 == m.mp1) && (!e.mp2 || *e.mp2 == m.mp2);
}

// Whether actual[i..] is expected[j..]; an optional row may match or be
// skipped. Sequences are short, so plain backtracking will do.
bool Matches(const std::vector<RecordedMessage> &actual, size_t i, const std::vector<ExpectedMessage> &expected,
             size_t j) {
    // Once the rows run out, leftover recorded messages make the match fail.
    if (j == expected.size()) {
        return i == actual.size();
    }
    // Consuming the message is tried first, skipping the row second. With rows A (optional), A and
    // a single recorded A, the first try leaves the required A unmatched; backtracking skips the
    // optional row and then succeeds.
    if (i < actual.size() && RowMatches(actual[i], expected[j]) && Matches(actual, i + 1, expected, j + 1)) {
        return true;
    }
    // Also reached when the recorded messages are used up, so every remaining row must then be
    // optional.
    return expected[j].optional && Matches(actual, i, expected, j + 1);
}

std::string Parameter(const std::optional<MPARAM> &mp) {
    if (!mp) {
        return "any";
    }
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(*mp)));
    return text;
}

std::string Describe(const ExpectedMessage &e) {
    // Indexed by the value of Delivery, so the strings must follow the order of its enumerators.
    static const char *const deliveries[] = {"sent", "posted", "sent or posted"};
    std::string name = MessageName(e.msg);
    // The id and code can be shown only if the row fixes mp1; otherwise the plain name stands.
    if (e.msg == WM_CONTROL && e.mp1) {
        name += "(" + std::to_string(SHORT1FROMMP(*e.mp1)) + ", " + NotificationName(SHORT2FROMMP(*e.mp1)) + ")";
    }
    char line[200];
    std::snprintf(line, sizeof line, "hwnd 0x%x %-28s mp1 %s mp2 %s %s%s", e.hwnd, name.c_str(),
                  Parameter(e.mp1).c_str(), Parameter(e.mp2).c_str(), deliveries[static_cast<int>(e.delivery)],
                  e.optional ? " (optional)" : "");
    return line;
}

}  // namespace

// Keeps the original order and any repeats, so the result can go straight to MatchSequence.
std::vector<RecordedMessage> OnlyMessages(const std::vector<RecordedMessage> &all, const std::vector<ULONG> &msgs) {
    std::vector<RecordedMessage> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const RecordedMessage &m) { return std::find(msgs.begin(), msgs.end(), m.msg) != msgs.end(); });
    return out;
}

// Both sequences must match in full, from first to last. The report is built only on failure and
// lists both sides completely, without marking where they part; on success it is empty.
SequenceMatch MatchSequence(const std::vector<RecordedMessage> &actual, const std::vector<ExpectedMessage> &expected) {
    if (Matches(actual, 0, expected, 0)) {
        return {true, {}};
    }
    std::string report = "expected:\n";
    for (const ExpectedMessage &e : expected) {
        report += "  " + Describe(e) + "\n";
    }
    report += "actual:\n";
    for (const RecordedMessage &m : actual) {
        report += "  " + Describe(m) + "\n";
    }
    return {false, report};
}

}  // namespace host::test
