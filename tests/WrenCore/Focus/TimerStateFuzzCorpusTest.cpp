/*
 * Runs the fuzz target's property check over stored TimerState documents, first unchanged and then
 * with random damage. The seeds come from a fixtures folder, mutated() alters a copy of one, and
 * the result goes both to fromJson and to the shared check. File order and random seed are fixed,
 * so a run can be repeated.
 */
#include "support/WrenTest.h"

// The fuzz target's own check, so CI guards the same property without clang.
#include "../../../tools/fuzz/TimerStateCheck.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace wren {
namespace {

// Sorted by name, because the mutation test picks seeds by index. A missing folder or unreadable
// file only shortens the list, so callers must check its size.
QList<QByteArray> seedCorpus()
{
    const QDir dir(test::fixturesDir() + QStringLiteral("/fuzz/TimerStateFuzzer"));
    QList<QByteArray> seeds;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds.append(file.readAll());
    }
    return seeds;
}

// Tokens a mutation may splice in: structure, member names and numbers at and past the bounds.
const char* const tokens[] = {
    "{}", "[]", "null", "true", "\"\"", ",", ":", "\"idle\":{}", "\"_0\"", "\"species\":\"Oak\"",
    "\"groupID\":5", "\"reason\":\"gaveUp\"", "1e10", "-1e10", "10000000001", "1e300", "-0", "1e-320",
    "9007199254740993", "0.30000000000000004", "\xff", "\xc3\x28", "\"6f9619ff-8b86-d011-b42d-00c04fc964ff\"",
};

QByteArray mutated(QByteArray bytes, QRandomGenerator& random)
{
    // One to four changes, each applied to the result of the one before.
    const int steps = 1 + random.bounded(4);
    for (int step = 0; step < steps; ++step) {
        // The position may equal the size, which lets insertions append. That is why the byte flip
        // checks the bound first.
        const qsizetype at = bytes.isEmpty() ? 0 : random.bounded(bytes.size() + 1);
        switch (random.bounded(5)) {
        case 0: // flip a byte
            if (at < bytes.size())
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.bounded(8)));
            break;
        case 1: // drop a range
            // Takes out 0 to 11 bytes; QByteArray stops at the end of the data.
            bytes.remove(at, random.bounded(12));
            break;
        case 2: // repeat a range
            bytes.insert(at, bytes.mid(at, random.bounded(16)));
            break;
        case 3: // splice a token
            bytes.insert(at, tokens[random.bounded(int(std::size(tokens)))]);
            break;
        default: { // swap the next number for another
            // Looks for the next digit at or after the position. If there is none, this step
            // leaves the bytes unchanged.
            qsizetype digit = at;
            while (digit < bytes.size() && !std::isdigit(static_cast<unsigned char>(bytes[digit])))
                ++digit;
            qsizetype end = digit;
            while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == '.' ||
                                          bytes[end] == 'e' || bytes[end] == '-'))
                ++end;
            // Indexes 12 to 19 are the numeric tokens, from 1e10 to 0.30000000000000004. Adding or
            // moving entries in the array means adjusting this range.
            if (digit < bytes.size())
                bytes.replace(digit, end - digit, tokens[12 + random.bounded(8)]);
            break;
        }
        }
    }
    return bytes;
}

TEST(TimerStateFuzzCorpus, SeedsReadAndHoldTheProperty)
{
    const QList<QByteArray> seeds = seedCorpus();
    ASSERT_GE(seeds.size(), 5);
    for (const QByteArray& seed : seeds) {
        // Checked separately, since a broken seed would weaken the mutation test that builds on
        // it.
        EXPECT_TRUE(TimerState::fromJson(seed)) << "every seed is a valid document: " << seed.toStdString();
        EXPECT_EQ(fuzz::checkTimerStateBytes(seed), std::nullopt) << seed.toStdString();
    }
}

TEST(TimerStateFuzzCorpus, SeededMutationsHoldTheProperty)
{
    const QList<QByteArray> seeds = seedCorpus();
    ASSERT_FALSE(seeds.isEmpty());
    QRandomGenerator random(0x7157A7E);
    int decoded = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray input = mutated(seeds[i % seeds.size()], random);
        decoded += TimerState::fromJson(input).has_value();
        const std::optional<std::string> problem = fuzz::checkTimerStateBytes(input);
        // Stops at the first failure and prints the input, which can then be kept as a new seed.
        ASSERT_EQ(problem, std::nullopt) << "input: " << input.toStdString();
    }
    // The mutations must leave some documents readable, or the check above proves little.
    EXPECT_GT(decoded, 100);
}

} // namespace
} // namespace wren
