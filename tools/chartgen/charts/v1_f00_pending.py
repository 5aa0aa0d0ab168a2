"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    "the shipped VR row is below the bound here (116 kt against at least 117), and V1 stays at or below VR: "
    "VR has to rise first":
        "v1.wet.b02000.s15.t15",
    "the shipped VR row is below the bound here (114 kt against at least 115), and V1 stays at or below VR: "
    "VR has to rise first":
        "v1.wet.b07000.s16.t-20",
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
