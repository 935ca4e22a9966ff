/*
 * Holds the bookkeeping behind the header's load and save templates, one set per world, and
 * reduces a run of failed saves to one error line and one notice.
 */
#include "framework/SaveExtension.hpp"

namespace Zolvan {

SaveExtension::Bookkeeping& SaveExtension::Book() {
    static Bookkeeping book;
    // A world of its own starts with no holds and no failures (tests make many).
    const uint32_t world = engine::World::Current().serial();
    if (book.world != world) {
        book = Bookkeeping{world, {}, false, false};
    }
    return book;
}

void SaveExtension::NoteSave(const std::string& id, bool saved) {
    Bookkeeping& book = Book();
    if (saved) {
        book.failing = false;
        book.told = false;
        return;
    }
    // Of fail, fail, success, fail, the first and last log; the second stays silent.
    if (!book.failing) {
        engine::Log::Error("The progress could not be saved under \"" + id +
                           "\"; it is tried again at the next save.");
    }
    book.failing = true;
}

bool SaveExtension::TakeFailureNotice() {
    Bookkeeping& book = Book();
    if (!book.failing || book.told) {
        return false;
    }
    book.told = true;
    return true;
}

bool SaveExtension::Unread(const std::string& id) {
    auto held = Book().holds.find(id);
    // A hold that carries text was read but not understood, so only an empty one counts.
    return held != Book().holds.end() && !held->second;
}

}  // namespace Zolvan
