#pragma once

#include <memory>

namespace Dravik::ZQ {

/// The one battle session that a watcher follows, told apart from every session that comes after it. The battle's
/// manager makes a new session for each match and frees the one before, and a session made later may be given the
/// memory of one that is gone: by its address alone the new session would pass for the old one, and the watcher
/// would wait for a match that is already being played. The followed session is held by a weak reference instead,
/// which says when it is gone and keeps its memory from being handed to another session meanwhile.
template <typename Session>
class FollowedSession {
public:
    /// Whether the session is the one followed; never for none, nor once the followed one is gone.
    bool Is(const Session* session) const {
        const std::shared_ptr<Session> followed = _followed.lock();
        return session && followed.get() == session;
    }

    void Follow(std::weak_ptr<Session> session) { _followed = std::move(session); }

private:
    std::weak_ptr<Session> _followed;
};

} // namespace Dravik::ZQ
