#!/usr/bin/env python3
"""Every character's animation clips. Keys are in frame units (60 a second), like the hit frames of content/gamedata.

A pose gives (pitch, yaw, roll) for some bones. Positive pitch leans the body forward and swings a limb back; positive
roll lifts a limb outward. The left side is written like the right and mirrored. `shift` moves the hips.
"""
from kit import skeleton
from kit.gltf import Model
from kit.space import add, euler, lerp

STEP = 3
JOINTS = {"hips": "B_Hips", "spine": "B_Spine", "head": "B_Head", "arm_r": "B_ArmR", "hand_r": "B_HandR",
          "arm_l": "B_ArmL", "hand_l": "B_HandL", "leg_r": "B_LegR", "shin_r": "B_ShinR", "leg_l": "B_LegL",
          "shin_l": "B_ShinL"}
REST = dict.fromkeys([*JOINTS, "shift"], (0, 0, 0))


def pose(base, **changes):
    """`arm`, `hand`, `leg` and `shin` set both sides; a bare number is a pitch."""
    result = dict(base)
    for joint, value in changes.items():
        value = (*value, 0, 0)[:3] if isinstance(value, tuple) else (value, 0, 0)
        for name in [joint] if joint in REST else [joint + "_r", joint + "_l"]:
            result[name] = value
    return result


def spun(base, turns):
    return pose(base, hips=add(base["hips"], (0, 360 * turns, 0)))


def crouch(base, depth):
    return pose(base, leg=(-55 * depth, 0, 10), shin=95 * depth, shift=(0, -0.17 * depth, 0))


def lunge(base):
    return pose(base, leg_l=-45, shin_l=40, leg_r=35, shin_r=15, shift=(0, -0.08, 0.14))


def airborne(base, height):
    return pose(base, leg_l=-50, shin_l=80, leg_r=15, shin_r=40, shift=(0, height, 0))


def gait(stance, length, stride, lean, bounce, swings_weapon):
    def step(side):
        arms = dict(arm_l=(-stride * side, 0, 18))
        if swings_weapon:
            arms["arm_r"] = (stride * side, 0, 18)
        return pose(stance, spine=(lean, 8 * side), head=(-lean * 0.8, -6 * side), leg_r=-stride * side,
                    leg_l=stride * side, shin_r=25 - 15 * side, shin_l=25 + 15 * side, shift=(0, -0.04, 0), **arms)

    def passing(side):
        middle = {joint: lerp(step(1)[joint], step(-1)[joint], 0.5) for joint in REST}
        lifted = "l" if side > 0 else "r"
        return pose(middle, shift=(0, bounce, 0), **{"shin_" + lifted: 85, "leg_" + lifted: -25})

    return {length * i / 4: key for i, key in enumerate([step(1), passing(1), step(-1), passing(-1), step(1)])}


def common_clips(stance, swings_weapon):
    """What every character does, from its own stance."""
    guard = pose(crouch(stance, 0.5), spine=14, head=10, arm=(-70, -35), hand=-85)
    recoil = pose(stance, spine=-28, head=-22, arm=(-30, 0, 55), hand=-25, leg_l=-25, shift=(0, 0, -0.12))
    doubled = pose(crouch(stance, 0.7), spine=42, head=12, arm=(-20, 0, 20), hand=-60)
    flying = pose(REST, hips=-60, head=-15, arm=(-70, 0, 60), leg=(-35, 0, 15), shin=30, shift=(0, 0.7, 0))
    lying = pose(REST, hips=-86, head=(12, 20), arm=(0, 0, 80), leg=(0, 0, 18), shift=(0, -0.24, 0))
    tucked = pose(REST, spine=40, head=25, arm=-60, hand=-90, leg=-100, shin=110, shift=(0, 0.15, 0))
    cheer = pose(REST, head=-15, arm=(0, 0, 140), hand=-10, leg=(0, 0, 12))
    aiming = pose(stance, spine=(-8, -30), head=(0, 28), arm_l=(-160, 0, 35), hand_l=-40)
    thrown = pose(lunge(stance), spine=(22, 30), head=(-15, -25), arm_l=-70, hand_l=0)
    surfing = pose(crouch(REST, 0.6), hips=(0, 65), head=(0, -60), arm=(0, 0, 75), leg=(-30, 0, 22))
    straining = pose(crouch(stance, 0.6), spine=15, head=-20, arm=(25, 0, 35), hand=-100)
    kneeling = pose(crouch(stance, 1.1), spine=25, head=20)

    def dizzy(pitch, roll):
        return pose(crouch(REST, 0.25), spine=(pitch, 0, roll), head=(pitch, 0, roll), arm=(0, 0, 18), hand=-15)

    def held(key, length, **sway):
        return {0: key, length / 2: pose(key, **sway), length: key}

    return {
        "Idle": held(stance, 72, shift=add(stance["shift"], (0, -0.035, 0)), head=add(stance["head"], (5, 0, 0))),
        "Walk": gait(stance, 36, 34, 5, 0.03, swings_weapon),
        "Run": gait(stance, 24, 58, 18, 0.1, swings_weapon),
        "Dodge": {0: crouch(stance, 0.5), 3: pose(tucked, hips=50), 18: pose(tucked, hips=340),
                  24: pose(crouch(stance, 0.7), hips=360), 30: pose(stance, hips=360)},
        "Guard": held(guard, 48, spine=18),
        "GuardRelease": {0: guard, 9: stance},
        "GuardStun": {0: guard, 3: pose(guard, spine=-10, shift=(0, -0.1, -0.16)), 15: guard},
        "GuardCrushed": {0: guard, 6: pose(recoil, arm=(-120, 0, 70)), 24: dizzy(14, 0), 42: dizzy(0, 14), 60: stance},
        "Parry": {0: guard, 6: pose(lunge(stance), spine=-10, arm=(-60, 0, 80), hand=-15), 18: stance},
        "Parried": {0: stance, 6: pose(recoil, arm_r=(-165, 0, 30)), 33: recoil, 48: stance},
        "HurtUp": {0: stance, 3: recoil, 12: pose(recoil, spine=-16), 21: stance},
        "HurtDown": {0: stance, 3: doubled, 12: pose(doubled, spine=30), 21: stance},
        "Stumble": {0: recoil, 9: pose(recoil, leg_l=20, leg_r=-35, arm=(-110, 0, 60)), 18: recoil, 27: doubled, 36: stance},
        "Launched": {0: recoil, 12: flying, 27: lying, 33: pose(lying, shift=(0, -0.1, 0)), 39: lying, 48: lying,
                     57: kneeling, 66: stance},
        "Stun": {0: dizzy(14, 0), 15: dizzy(0, 14), 30: dizzy(-10, 0), 45: dizzy(0, -14), 60: dizzy(14, 0)},
        "Dead": {0: recoil, 12: flying, 27: lying, 33: pose(lying, shift=(0, -0.12, 0)), 39: lying, 60: lying},
        "BeRevived": held(kneeling, 60, head=30),
        "Revived": {0: kneeling, 15: airborne(cheer, 0.5), 27: crouch(stance, 0.5), 36: stance},
        "Charge": held(straining, 12, spine=(15, 0, 3), shift=(0, -0.12, 0)),
        "HoldItem": held(aiming, 48, hand_l=-55),
        "UseItem": {0: stance, 6: aiming, 12: thrown, 18: thrown, 30: stance},
        "GrindJumpOn": {0: crouch(stance, 0.8), 12: airborne(cheer, 0.4), 24: surfing},
        "Grind": held(surfing, 36, spine=(0, 0, 10), arm_r=(0, 0, 95), arm_l=(0, 0, 60)),
        "GrindJumpDown": {0: surfing, 9: airborne(cheer, 0.4), 18: crouch(stance, 0.8), 24: stance},
        "Victory": {0: crouch(stance, 0.6), 15: airborne(cheer, 0.45), 30: crouch(cheer, 0.4),
                    45: pose(cheer, arm_l=(0, 0, 30), hand_l=-90), 60: crouch(stance, 0.6)},
    }


def bao():
    stance = pose(crouch(REST, 0.2), spine=6, head=-6, arm=(-25, 0, 22), hand=-85)
    jab = pose(lunge(stance), spine=(12, 40), head=(-10, -36), arm_l=(-100, 38), hand_l=0, arm_r=(15, 0, 25))
    cross = pose(lunge(stance), spine=(14, -48), head=(-12, 44), arm_r=(-100, 44), hand_r=0, arm_l=(20, 0, 25))
    coiled = pose(crouch(stance, 0.9), spine=(25, 45), head=(-20, -40), arm_r=(50, 0, 25), hand_r=-80)
    uppercut = pose(airborne(stance, 0.5), spine=(-12, -45), head=(-15, 35), arm_r=(-165, 0, 25), hand_r=-10, arm_l=(35, 0, 30))
    rush = pose(cross, hips=22, leg_r=45, shift=(0, -0.05, 0.15))
    whirl = pose(REST, arm=(0, 0, 88), leg_l=-40, shin_l=70, shift=(0, 0.12, 0))
    return {
        **common_clips(stance, swings_weapon=True),
        "Attack1": {0: stance, 6: pose(stance, spine=(4, -20), arm_l=(15, 0, 25)), 9: jab, 15: jab, 27: stance},
        "Attack2": {0: stance, 6: pose(stance, spine=(4, 30), arm_r=(30, 0, 25)), 9: cross, 15: cross, 27: stance},
        "Attack3": {0: stance, 12: coiled, 18: uppercut, 27: uppercut, 36: crouch(stance, 0.6), 45: stance},
        "Skill": {0: stance, 12: coiled, 15: rush, 30: rush, 39: crouch(stance, 0.6), 48: stance},
        "Ultimate": {0: stance, 15: coiled, 18: whirl, **{18 + 12 * i: spun(whirl, -i) for i in range(1, 5)},
                     72: spun(coiled, -4), 78: spun(uppercut, -4), 87: spun(uppercut, -4), 102: spun(stance, -4)},
    }


def pip():
    stance = pose(REST, arm_r=(-15, 0, 24), hand_r=-75, arm_l=(5, 0, 28), hand_l=-20, leg=(0, 0, 5))
    aim = pose(crouch(stance, 0.25), spine=(0, -35), head=(0, 33), arm_r=(-90, 33), hand_r=0, arm_l=(20, 0, 40))
    kick = pose(aim, spine=(-14, -25), arm_r=(-112, 28), hand_r=-25, shift=(0, 0, -0.1))
    braced = pose(lunge(aim), arm_l=(-80, -40), hand_l=-20)
    blown = pose(airborne(kick, 0.3), hips=-22)
    shot = {0: stance, 9: aim, 12: aim, 15: kick, 24: aim, 33: stance}
    volley = {frame + late: key for frame in range(24, 72, 9) for late, key in ((0, braced), (3, kick))}
    return {
        **common_clips(stance, swings_weapon=False),
        "Attack1": shot,
        "Attack2": {**shot, 0: aim, 15: pose(kick, leg_l=-50, shin_l=60)},
        "Skill": {0: stance, 12: braced, 18: braced, 24: blown, 36: crouch(stance, 0.7), 48: stance},
        "Ultimate": {0: stance, 12: pose(airborne(stance, 0.35), arm_r=(-170, 0, 25), hand_r=0), **volley, 78: aim, 90: stance},
    }


def tock():
    stance = pose(crouch(REST, 0.12), arm_r=(5, 28, 18), hand_r=-32, arm_l=(0, 0, 16), hand_l=-25)
    wound = pose(crouch(stance, 0.4), spine=(0, 75), head=(0, -55), arm_r=(0, 40, 75), hand_r=10)
    swept = pose(lunge(stance), spine=(10, -70), head=(0, 50), arm_r=(0, -15, 80), hand_r=10)
    raised = pose(stance, spine=-22, head=10, arm=(-165, 0, 12), hand=-15, shift=(0, 0.04, 0))
    slammed = pose(lunge(stance), spine=35, head=-25, arm=(-55, -25), hand=25)
    flexed = pose(stance, spine=-12, head=-12, arm=(0, 0, 115), hand=-30, leg=(0, 0, 16))
    return {
        **common_clips(stance, swings_weapon=False),
        "Attack1": {0: stance, 15: wound, 24: swept, 33: swept, 45: stance},
        "Attack2": {0: stance, 15: raised, 18: raised, 24: slammed, 39: slammed, 54: stance},
        "Skill": {0: stance, 15: pose(crouch(stance, 0.9), spine=25, arm=(-50, -40), hand=-70), 21: flexed, 36: flexed, 48: stance},
        "Ultimate": {0: stance, 12: crouch(stance, 1), 27: airborne(raised, 1.3), 36: airborne(raised, 1.4), 42: slammed,
                     66: slammed, 84: stance},
    }


def sample(keys, frame):
    frames = sorted(keys)
    start = max(f for f in frames[:-1] if f <= frame)
    end = frames[frames.index(start) + 1]
    amount = (frame - start) / (end - start)
    amount = (amount + amount * amount * (3 - 2 * amount)) / 2
    return {joint: lerp(keys[start][joint], keys[end][joint], amount) for joint in REST}


def rotation(joint, angles):
    side = -1 if joint.endswith("_l") else 1
    return euler(angles[0], angles[1] * side, angles[2] * side)


def main():
    for character, clips in {"Bao": bao(), "Pip": pip(), "Tock": tock()}.items():
        model = Model()
        nodes = skeleton.add_to(model)
        for name, keys in clips.items():
            frames = range(0, int(max(keys)) + 1, STEP)
            poses = [sample(keys, frame) for frame in frames]
            channels = [(nodes[bone], "rotation", [rotation(joint, p[joint]) for p in poses]) for joint, bone in JOINTS.items()]
            channels.append((nodes["B_Hips"], "translation", [add(skeleton.BONES["B_Hips"][1], p["shift"]) for p in poses]))
            model.animation(name, [frame / 60 for frame in frames], channels)
        model.save(f"characters/{character}Clips")


if __name__ == "__main__":
    main()
