// Fuzz target of the help library reader: any bytes give either a library
// within every limit whose links all lead somewhere, or one error of the
// form "FUZZ.HLP:<line>: <what>" and no library; never a crash, a hang or
// undefined behaviour (the target runs under ASan and UBSan).
#include <QByteArray>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>

#include "host/help/library.h"
#include "host/help/limits.h"

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

bool IsLocatedError(const std::string &error) {
    static const std::regex form("FUZZ\\.HLP:[1-9][0-9]*: .+");
    return std::regex_match(error, form);
}

void CheckPanel(const host::help::Library &library, const host::help::Panel &panel) {
    using namespace host::help;
    Require(panel.id != kUsingHelpPanel);
    Require(!panel.title.isEmpty() && static_cast<size_t>(panel.title.size()) <= kMaxTitleChars);
    Require(!panel.markdown.trimmed().isEmpty() && static_cast<size_t>(panel.markdown.size()) <= kMaxPanelChars + 1);
    static const QRegularExpression link(QStringLiteral("\\]\\(\\s*panel:([0-9]+)\\s*\\)"));
    for (const QRegularExpressionMatch &m : link.globalMatch(panel.markdown)) {
        const uint target = m.captured(1).toUInt();
        Require(target == kUsingHelpPanel || library.panels.count(static_cast<USHORT>(target)) == 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const host::help::ParseResult result = host::help::ParseLibrary(bytes, "FUZZ.HLP");
    Require(result.library.has_value() == result.error.empty());
    if (!result.library) {
        Require(IsLocatedError(result.error));
        return 0;
    }
    const auto &panels = result.library->panels;
    Require(!panels.empty() && panels.size() <= host::help::kMaxPanels);
    for (const auto &entry : panels) {
        Require(entry.first == entry.second.id);
        CheckPanel(*result.library, entry.second);
    }
    return 0;
}
