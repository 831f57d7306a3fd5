"""The one skeleton that every character shares, so that any clip plays on any of them."""
from .space import add

# name: (parent, rest position relative to the parent). The right side is +X.
BONES = {
    "Root": (None, (0, 0, 0)),
    "B_Hips": ("Root", (0, 0.52, 0)),
    "B_Spine": ("B_Hips", (0, 0.06, 0)),
    "B_Head": ("B_Spine", (0, 0.42, 0)),
    "B_ArmR": ("B_Spine", (0.3, 0.34, 0)),
    "B_HandR": ("B_ArmR", (0, -0.2, 0)),
    "B_ArmL": ("B_Spine", (-0.3, 0.34, 0)),
    "B_HandL": ("B_ArmL", (0, -0.2, 0)),
    "B_LegR": ("B_Hips", (0.14, -0.04, 0)),
    "B_ShinR": ("B_LegR", (0, -0.22, 0)),
    "B_LegL": ("B_Hips", (-0.14, -0.04, 0)),
    "B_ShinL": ("B_LegL", (0, -0.22, 0)),
}

# Where effects, the HUD, the camera and accessories (head, back, belt) attach.
ANCHORS = {
    "A_HUD": ("Root", (0, 2.15, 0)),
    "A_Camera": ("Root", (0, 1, 0)),
    "A_Damage": ("Root", (0, 1.5, 0)),
    "A_Chest": ("B_Spine", (0, 0.2, 0)),
    "A_HandR": ("B_HandR", (0, -0.24, 0)),
    "A_HandL": ("B_HandL", (0, -0.24, 0)),
    "A_Accessory_0": ("B_Head", (0, 0.72, 0)),
    "B_Back": ("B_Spine", (0, 0.22, -0.24)),
    "A_Accessory_1": ("B_Back", (0, 0, 0)),
    "A_Accessory_2": ("B_Hips", (-0.32, 0.02, 0.06)),
}


def rest_position(bone):
    parent, offset = BONES[bone]
    return add(rest_position(parent), offset) if parent else offset


def add_to(model):
    """Adds the bones and anchors to a model; returns their nodes by name."""
    nodes = {}
    for name, (parent, offset) in {**BONES, **ANCHORS}.items():
        nodes[name] = model.node(name, nodes.get(parent), offset)
    return nodes
