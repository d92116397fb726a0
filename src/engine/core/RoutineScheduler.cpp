#include "engine/core/RoutineScheduler.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LifecycleAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are sums of frame lengths; this absorbs their rounding so that 12 frames of
// 1/60 s satisfy a wait of 0.2 s.
constexpr double TIME_EPSILON = 1e-6;

struct Entry {
    Handle<Component> owner;
    Routine::CoroutineHandle coroutine;
    uint64_t parent = 0;
    bool running = false;
    bool stopped = false;
};

struct SchedulerState {
    // Ordered by id, which is start order, so routines resume in the order they started.
    std::map<uint64_t, Entry> entries;
    uint64_t nextId = 1;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

void Erase(uint64_t pId) {
    auto& entries = State().entries;
    auto found = entries.find(pId);
    if (found == entries.end()) {
        return;
    }
    Routine::CoroutineHandle coroutine = found->second.coroutine;
    entries.erase(found);
    coroutine.destroy();
}

void Resume(uint64_t pId);

// A routine ended: free it and wake the routine that waited for it.
void Finish(uint64_t pId) {
    auto& entries = State().entries;
    const uint64_t parent = entries.at(pId).parent;
    Erase(pId);
    auto waiting = entries.find(parent);
    if (waiting == entries.end() || waiting->second.running || waiting->second.stopped) {
        return;
    }
    RoutineWait& wait = waiting->second.coroutine.promise().wait;
    if (wait.kind == RoutineWait::Kind::Routine && wait.child == pId) {
        wait = RoutineWait{};
        Resume(parent);
    }
}

void Resume(uint64_t pId) {
    auto& entries = State().entries;
    Entry& entry = entries.at(pId);
    entry.running = true;
    entry.coroutine.resume();
    // std::map keeps references valid while others are added or removed.
    entry.running = false;
    if (entry.stopped) {
        Erase(pId);
    } else if (entry.coroutine.done()) {
        Finish(pId);
    }
}

uint64_t Add(const Handle<Component>& pOwner, Routine::CoroutineHandle pCoroutine, uint64_t pParent) {
    SchedulerState& state = State();
    const uint64_t id = state.nextId++;
    pCoroutine.promise().id = id;
    state.entries.emplace(id, Entry{pOwner, pCoroutine, pParent});
    return id;
}

bool OwnerCanRun(const Component& pOwner) {
    if (!pOwner.IsAttached()) {
        return false;
    }
    const GameObject& object = pOwner.GetGameObject();
    return object.GetScene() && object.GetScene()->IsRunning() && object.ActiveInHierarchy();
}

template <typename Ready>
void ResumeWhere(Ready pReady) {
    std::vector<uint64_t> snapshot;
    for (const auto& [id, entry] : State().entries) {
        snapshot.push_back(id);
    }
    auto& entries = State().entries;
    for (uint64_t id : snapshot) {
        auto found = entries.find(id);
        if (found == entries.end() || found->second.running || found->second.stopped) {
            continue;
        }
        if (!found->second.owner) {
            Erase(id);
            continue;
        }
        RoutineWait& wait = found->second.coroutine.promise().wait;
        if (pReady(wait)) {
            wait = RoutineWait{};
            Resume(id);
        }
    }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component& pOwner, Routine pRoutine) {
    if (!OwnerCanRun(pOwner)) {
        LogWarning("Cannot start a routine on an inactive object" +
                   (pOwner.IsAttached() ? ": " + pOwner.GetGameObject().Name() : std::string()));
        return {};
    }
    Routine::CoroutineHandle coroutine = pRoutine.Release();
    if (!coroutine) {
        return {};
    }
    LifecycleAccess::SetHasRoutines(pOwner, true);
    const uint64_t id = Add(Handle<Component>(&pOwner), coroutine, 0);
    Resume(id);
    return {IsRunning({id}) ? id : 0};
}

bool RoutineScheduler::StartChild(uint64_t pParent, Routine::CoroutineHandle pChild) {
    if (!pChild) {
        return false;
    }
    auto& entries = State().entries;
    const auto parent = entries.find(pParent);
    if (parent == entries.end()) {
        pChild.destroy();
        return false;
    }
    const uint64_t id = Add(parent->second.owner, pChild, pParent);
    Resume(id);
    if (!IsRunning({id})) {
        return false;
    }
    RoutineWait& wait = entries.at(pParent).coroutine.promise().wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Routine;
    wait.child = id;
    return true;
}

void RoutineScheduler::Stop(RoutineHandle pRoutine) {
    auto& entries = State().entries;
    auto found = entries.find(pRoutine.id);
    if (found == entries.end() || found->second.stopped) {
        return;
    }
    found->second.stopped = true;
    std::vector<uint64_t> children;
    for (const auto& [id, entry] : entries) {
        if (entry.parent == pRoutine.id) {
            children.push_back(id);
        }
    }
    for (uint64_t child : children) {
        Stop({child});
    }
    found = entries.find(pRoutine.id);
    if (found != entries.end() && !found->second.running) {
        Erase(pRoutine.id);
    }
}

void RoutineScheduler::StopAllOf(const Component& pOwner) {
    std::vector<uint64_t> owned;
    for (const auto& [id, entry] : State().entries) {
        if (entry.owner.Id() == pOwner.Id() && entry.parent == 0) {
            owned.push_back(id);
        }
    }
    for (uint64_t id : owned) {
        Stop({id});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle pRoutine) {
    const auto& entries = State().entries;
    const auto found = entries.find(pRoutine.id);
    return found != entries.end() && !found->second.stopped;
}

size_t RoutineScheduler::Count() { return State().entries.size(); }

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere([](const RoutineWait& pWait) {
        return pWait.kind == RoutineWait::Kind::FixedStep && Time::FixedStepCount() > pWait.fixedStep;
    });
}

void RoutineScheduler::ResumeAfterUpdate() {
    const auto& entries = State().entries;
    ResumeWhere([&entries](const RoutineWait& pWait) {
        const bool laterFrame = Time::FrameCount() > pWait.frame;
        switch (pWait.kind) {
            case RoutineWait::Kind::NextFrame: return laterFrame;
            case RoutineWait::Kind::Seconds: return laterFrame && Time::TimeSinceStart() + TIME_EPSILON >= pWait.until;
            case RoutineWait::Kind::Until: return laterFrame && pWait.predicate && pWait.predicate();
            // The child was stopped rather than finished; the waiting routine goes on.
            case RoutineWait::Kind::Routine: return entries.find(pWait.child) == entries.end();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const RoutineWait& pWait) {
        return pWait.kind == RoutineWait::Kind::EndOfFrame && Time::FrameCount() >= pWait.frame;
    });
}

void RoutineScheduler::Reset() {
    auto& entries = State().entries;
    while (!entries.empty()) {
        Erase(entries.begin()->first);
    }
}

}  // namespace engine
