#pragma once

#include <cstdint>
#include <string>

namespace Dravik::ZQ {

/// A player without hands, so that one machine can try an online match with several clients, each its own process.
/// It signs in to its account (making it when it is new), says "player <id>" on its output once the lobby is open,
/// joins the first party that invites it and gets ready, and lets a bot play the match for it. Each pair of the last
/// copy's state hash and the room's is printed as "hash <frame> <client> <server>", and each whole state loaded from
/// the room as "sync <frame>"; after the result comes one line
/// "result rollbacks=<n> syncs=<n> hits=<n> winner=<team>" (or "result none" when the match ended without one), and
/// the program ends.
///
/// Told to play a number of matches, it leads a party of its own instead: it gets ready, and after each result says
/// "memory match=<n> rss=<bytes> objects=<live objects>" and matches again from the end screen, until the last.
/// A confirm popup, which is how the game alerts its player, is said as "alert <title>: <content>", and the program
/// ends there.
struct AutoOnlinePlayOptions {
    /// Empty plays nothing.
    std::string Account;
    std::string Password;
    /// "host:port" of the gateway to sign in through in place of the configured ones; empty keeps them.
    std::string Gateway;
    /// 0 waits for an invitation and plays that one match.
    int32_t Matches = 0;
};

/// Follows the game from now on, frame by frame; a second call replaces the first.
void StartAutoOnlinePlay(AutoOnlinePlayOptions options);

} // namespace Dravik::ZQ
