// The sample-rate field against every string a person can type of up to six
// characters from the digits, '-', '+', ' ' and 'a', and against pasted
// ten-character strings: after every keystroke the field holds nothing or
// an interval from 1 to 32767, and OK then stores that interval or keeps
// the one in force; the stored interval is never anything else.
//
// Every string is covered without typing each one: what a key does to the
// field depends only on the field's state (text, cursor, selection; the
// interval in force stays 150), so the states reached by all strings of
// length k are the states of length k - 1 with each character typed once
// more. Each state is expanded the first time it is reached (then with the
// most keys left); OK is pressed on the texts strings leave (see
// PressOkOnTheTexts).
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs_fixture.h"
#include "host/window/resource.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"

namespace {

constexpr char ALPHABET[] = "0123456789-+ a";
constexpr int LONGEST_TYPED = 6;
constexpr int PASTED_LENGTH = 10;
constexpr int PASTED_SAMPLES = 3000;
constexpr ULONG IN_FORCE = 150;

struct FieldState {
    std::string text;
    int cursor = 0, selectionStart = -1, selectionLength = 0;
    auto Key() const { return std::tie(text, cursor, selectionStart, selectionLength); }
    bool operator<(const FieldState &other) const { return Key() < other.Key(); }
};

QLineEdit *FieldWidget(HWND d) {
    return qobject_cast<QLineEdit *>(host::test::WidgetOf(WinWindowFromID(d, IDC_RATEFIELD)));
}

FieldState Capture(HWND d) {
    const QLineEdit *field = FieldWidget(d);
    return {field->text().toStdString(), field->cursorPosition(), field->selectionStart(),
            static_cast<int>(field->selectedText().size())};
}

// Puts a state reached before back; its text passes the check, so setting
// it changes nothing else.
void Restore(HWND d, const FieldState &state) {
    QLineEdit *field = FieldWidget(d);
    field->setText(QString::fromStdString(state.text));
    if (state.selectionStart >= 0) {
        field->setSelection(state.selectionStart, state.selectionLength);
    } else {
        field->setCursorPosition(state.cursor);
    }
}

// Nothing, or a number the dialog takes as an interval.
bool FieldIsAcceptable(HWND d) {
    if (host::test::ControlText(d, IDC_RATEFIELD).empty()) {
        return true;
    }
    SHORT value = 0;
    return WinQueryDlgItemShort(d, IDC_RATEFIELD, &value, TRUE) && value >= 1;
}

class SampleRateProperty : public DialogsTest {
protected:
    // Runs the dialog once; drive plays the user and must close it.
    void RunRate(const std::function<void(HWND)> &drive) {
        Run(SampleRateDlgProc, IDD_SAMPLERATE, client_, nullptr, drive);
    }
    // Records a refused field state, with the keys that led to it.
    void Check(HWND d, const std::string &keys) {
        if (!FieldIsAcceptable(d) && failures_.size() < 10) {
            failures_.push_back("'" + keys + "' leaves '" + host::test::ControlText(d, IDC_RATEFIELD) + "'");
        }
        texts_.insert(host::test::ControlText(d, IDC_RATEFIELD));
    }
    // OK on the texts the field was left with: the interval stored is the
    // text's own when it names one, else the interval in force. OK reads
    // the text through one conversion, so its edges are pressed on all
    // (every text of up to two characters, every number up to 20 and from
    // 32700 on, each power of ten and its neighbours) and the rest on a
    // seeded sample of 500.
    void PressOkOnTheTexts() {
        std::vector<std::string> edges, rest;
        for (const std::string &text : texts_) {
            const long value = std::strtol(text.c_str(), nullptr, 10);
            const bool nearPowerOfTen =
                text.size() >= 2 && (text.substr(1).find_first_not_of('0') == std::string::npos ||
                                     text.substr(1).find_first_not_of('9') == std::string::npos);
            (text.size() <= 2 || value <= 20 || value >= 32700 || nearPowerOfTen ? edges : rest).push_back(text);
        }
        std::mt19937 random(150);
        std::shuffle(rest.begin(), rest.end(), random);
        rest.resize(std::min<size_t>(rest.size(), 500));
        edges.insert(edges.end(), rest.begin(), rest.end());
        for (const std::string &text : edges) {
            sampleIntervalMs.store(IN_FORCE);
            SHORT expected = 0;
            RunRate([&](HWND d) {
                FieldWidget(d)->setText(QString::fromStdString(text));
                SHORT value = 0;
                const bool named = WinQueryDlgItemShort(d, IDC_RATEFIELD, &value, FALSE) && value >= 1;
                expected = named ? value : static_cast<SHORT>(IN_FORCE);
                host::test::Click(WinWindowFromID(d, DID_OK));
            });
            const ULONG stored = sampleIntervalMs.load();
            EXPECT_TRUE(stored >= 1 && stored <= 32767) << "'" << text << "' stored " << stored;
            EXPECT_EQ(stored, static_cast<ULONG>(expected)) << "'" << text << "'";
        }
    }

    std::vector<std::string> failures_;
    std::set<std::string> texts_;
};

// About 15 s: a ctest entry of its own (label property), outside the unit
// and sanitizer runs.
using SampleRateEveryTypedString = SampleRateProperty;

TEST_F(SampleRateEveryTypedString, UpToSixCharactersKeepTheIntervalValid) {
    std::map<FieldState, std::string> seen;  // state -> the shortest keys reaching it
    std::vector<FieldState> level;
    size_t keysTyped = 0;
    RunRate([&](HWND d) {
        // As the dialog opens, and with the field emptied first.
        const FieldState opened = Capture(d);
        host::test::PressKey(d, Qt::Key_A, Qt::ControlModifier);
        host::test::PressKey(d, Qt::Key_Backspace);
        const FieldState cleared = Capture(d);
        for (const FieldState &start : {opened, cleared}) {
            if (seen.emplace(start, "").second)
                level.push_back(start);
        }
        for (int length = 1; length <= LONGEST_TYPED; ++length) {
            std::vector<FieldState> next;
            for (const FieldState &state : level) {
                for (const char *c = ALPHABET; *c != '\0'; ++c) {
                    Restore(d, state);
                    host::test::TypeText(d, std::string(1, *c));
                    ++keysTyped;
                    const std::string keys = seen[state] + *c;
                    Check(d, keys);
                    const FieldState reached = Capture(d);
                    if (seen.emplace(reached, keys).second)
                        next.push_back(reached);
                }
            }
            level.swap(next);
        }
        host::test::PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(failures_, std::vector<std::string>{});
    EXPECT_EQ(sampleIntervalMs.load(), IN_FORCE) << "Esc keeps the interval";
    // All 8.1 million strings lead to these few states.
    std::printf("%zu field states, %zu keys typed, %zu texts left\n", seen.size(), keysTyped, texts_.size());
    PressOkOnTheTexts();
}

// Pasted text goes in like typed text at once: a seeded sample of
// ten-character strings, and ones built to sit at the limits.
TEST_F(SampleRateProperty, PastedTenCharacterStringsKeepTheIntervalValid) {
    std::vector<std::string> pasted = {"0000032767", "0000032768", "3276732767", "-000000001", "+000000150",
                                       "      1234", "1234      ", "99999aaaaa", "---------1", "0000000000"};
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof ALPHABET) - 2);
    while (pasted.size() < PASTED_SAMPLES) {
        std::string s;
        for (int i = 0; i < PASTED_LENGTH; ++i)
            s += ALPHABET[pick(random)];
        pasted.push_back(s);
    }
    RunRate([&](HWND d) {
        const FieldState opened = Capture(d);
        host::test::PressKey(d, Qt::Key_A, Qt::ControlModifier);
        host::test::PressKey(d, Qt::Key_Backspace);
        const FieldState cleared = Capture(d);
        for (const std::string &s : pasted) {
            for (const FieldState &start : {opened, cleared}) {
                Restore(d, start);
                host::test::PasteText(d, s);
                Check(d, "paste " + s);
            }
        }
        host::test::PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(failures_, std::vector<std::string>{});
    PressOkOnTheTexts();
}

}  // namespace
