#include "engine/core/RoutineScheduler.h"

#include <algorithm>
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

// The scheduler's copy of a routine. The wait is copied out of the coroutine's promise after
// each resume, so the per-phase scans read one compact array instead of touching every
// coroutine frame.
struct Entry {
    uint64_t id = 0;
    Handle<Component> owner;
    Routine::CoroutineHandle coroutine;
    uint64_t parent = 0;
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    int64_t frame = 0;
    int64_t fixedStep = 0;
    double until = 0;
    uint64_t child = 0;
    bool running = false;
    bool stopped = false;
    bool dead = false;
};

struct SchedulerState {
    // Sorted by id, which is start order, so routines resume in the order they started. Dead
    // entries are dropped between phases, never while a phase walks the array.
    std::vector<Entry> entries;
    size_t live = 0;
    size_t dead = 0;
    int depth = 0;
    uint64_t nextId = 1;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

// Entries may move whenever a routine starts, so callers look an entry up again after
// anything that can resume a routine.
Entry* Find(uint64_t pId) {
    auto& entries = State().entries;
    auto found = std::lower_bound(entries.begin(), entries.end(), pId,
                                  [](const Entry& pEntry, uint64_t pKey) { return pEntry.id < pKey; });
    return found != entries.end() && found->id == pId && !found->dead ? &*found : nullptr;
}

void Kill(uint64_t pId) {
    Entry* entry = Find(pId);
    if (!entry) {
        return;
    }
    entry->dead = true;
    SchedulerState& state = State();
    --state.live;
    ++state.dead;
    // Destroying the frame may destroy routines it held but never started; none of that
    // reaches the scheduler, so the entry pointer is not needed afterwards.
    entry->coroutine.destroy();
}

void Compact() {
    SchedulerState& state = State();
    if (state.depth == 0 && state.dead > 0) {
        std::erase_if(state.entries, [](const Entry& pEntry) { return pEntry.dead; });
        state.dead = 0;
    }
}

void CopyWait(Entry& pEntry) {
    const RoutineWait& wait = pEntry.coroutine.promise().wait;
    pEntry.kind = wait.kind;
    pEntry.frame = wait.frame;
    pEntry.fixedStep = wait.fixedStep;
    pEntry.until = wait.until;
    pEntry.child = wait.child;
}

void Resume(uint64_t pId);

// A routine ended: free it and wake the routine that waited for it.
void Finish(uint64_t pId) {
    const uint64_t parent = Find(pId)->parent;
    Kill(pId);
    Entry* waiting = Find(parent);
    if (!waiting || waiting->running || waiting->stopped) {
        return;
    }
    if (waiting->kind == RoutineWait::Kind::Routine && waiting->child == pId) {
        waiting->kind = RoutineWait::Kind::None;
        waiting->coroutine.promise().wait = RoutineWait{};
        Resume(parent);
    }
}

void Resume(uint64_t pId) {
    Entry* entry = Find(pId);
    entry->running = true;
    const Routine::CoroutineHandle coroutine = entry->coroutine;
    ++State().depth;
    coroutine.resume();
    --State().depth;
    entry = Find(pId);
    entry->running = false;
    if (entry->stopped) {
        Kill(pId);
    } else if (coroutine.done()) {
        Finish(pId);
    } else {
        CopyWait(*entry);
    }
}

uint64_t Add(const Handle<Component>& pOwner, Routine::CoroutineHandle pCoroutine, uint64_t pParent) {
    SchedulerState& state = State();
    const uint64_t id = state.nextId++;
    pCoroutine.promise().id = id;
    Entry entry;
    entry.id = id;
    entry.owner = pOwner;
    entry.coroutine = pCoroutine;
    entry.parent = pParent;
    state.entries.push_back(entry);
    ++state.live;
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
    auto& entries = State().entries;
    // Holding the depth up keeps the array from being compacted under the walk, even by a
    // routine started from a predicate.
    ++State().depth;
    // Routines started during the walk are appended past this point and wait for the next one.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (entry.dead || entry.running || entry.stopped || entry.kind == RoutineWait::Kind::None) {
            continue;
        }
        const uint64_t id = entry.id;
        if (!entry.owner) {
            Kill(id);
            continue;
        }
        if (!pReady(entry)) {
            continue;
        }
        Entry* ready = Find(id);
        if (!ready || ready->stopped) {
            continue;
        }
        ready->kind = RoutineWait::Kind::None;
        ready->coroutine.promise().wait = RoutineWait{};
        Resume(id);
    }
    --State().depth;
    Compact();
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
    Compact();
    return {IsRunning({id}) ? id : 0};
}

bool RoutineScheduler::StartChild(uint64_t pParent, Routine::CoroutineHandle pChild) {
    if (!pChild) {
        return false;
    }
    const Entry* parent = Find(pParent);
    if (!parent) {
        pChild.destroy();
        return false;
    }
    const uint64_t id = Add(parent->owner, pChild, pParent);
    Resume(id);
    if (!IsRunning({id})) {
        return false;
    }
    RoutineWait& wait = Find(pParent)->coroutine.promise().wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Routine;
    wait.child = id;
    return true;
}

void RoutineScheduler::Stop(RoutineHandle pRoutine) {
    Entry* entry = Find(pRoutine.id);
    if (!entry || entry->stopped) {
        return;
    }
    entry->stopped = true;
    std::vector<uint64_t> children;
    for (const Entry& other : State().entries) {
        if (!other.dead && other.parent == pRoutine.id) {
            children.push_back(other.id);
        }
    }
    for (uint64_t child : children) {
        Stop({child});
    }
    entry = Find(pRoutine.id);
    if (entry && !entry->running) {
        Kill(pRoutine.id);
    }
}

void RoutineScheduler::StopAllOf(const Component& pOwner) {
    std::vector<uint64_t> owned;
    for (const Entry& entry : State().entries) {
        if (!entry.dead && entry.parent == 0 && entry.owner.Id() == pOwner.Id()) {
            owned.push_back(entry.id);
        }
    }
    for (uint64_t id : owned) {
        Stop({id});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle pRoutine) {
    const Entry* entry = Find(pRoutine.id);
    return entry && !entry->stopped;
}

size_t RoutineScheduler::Count() { return State().live; }

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere([](const Entry& pEntry) {
        return pEntry.kind == RoutineWait::Kind::FixedStep && Time::FixedStepCount() > pEntry.fixedStep;
    });
}

void RoutineScheduler::ResumeAfterUpdate() {
    ResumeWhere([](const Entry& pEntry) {
        const bool laterFrame = Time::FrameCount() > pEntry.frame;
        switch (pEntry.kind) {
            case RoutineWait::Kind::NextFrame: return laterFrame;
            case RoutineWait::Kind::Seconds: return laterFrame && Time::TimeSinceStart() + TIME_EPSILON >= pEntry.until;
            case RoutineWait::Kind::Until: {
                const auto& predicate = pEntry.coroutine.promise().wait.predicate;
                return laterFrame && predicate && predicate();
            }
            // The child was stopped rather than finished; the waiting routine goes on.
            case RoutineWait::Kind::Routine: return Find(pEntry.child) == nullptr;
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const Entry& pEntry) {
        return pEntry.kind == RoutineWait::Kind::EndOfFrame && Time::FrameCount() >= pEntry.frame;
    });
}

void RoutineScheduler::Reset() {
    SchedulerState& state = State();
    for (Entry& entry : state.entries) {
        if (!entry.dead) {
            entry.dead = true;
            entry.coroutine.destroy();
        }
    }
    state.entries.clear();
    state.live = 0;
    state.dead = 0;
}

}  // namespace engine
