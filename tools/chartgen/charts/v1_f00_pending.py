"""V1, flaps 0: the statements our table does not meet yet, with the reason."""

_GROUPS = {
    "the dry table is not re-designed yet for the bounds the wet V1 gives":
        "v1.wet.b01000.s07.t15 v1.wet.b01000.s13.t15 v1.wet.b01000.s15.t15 v1.wet.b02000.s05.t15 "
        "v1.wet.b02000.s06.t15 v1.wet.b02000.s07.t15 v1.wet.b02000.s13.t15 v1.wet.b02000.s14.t15 "
        "v1.wet.b03000.s07.t15 v1.wet.b03000.s12.t15 v1.wet.b03000.s13.t15 v1.wet.b03000.s14.t15 "
        "v1.wet.b03000.s16.t15 v1.wet.b04000.s07.t15 v1.wet.b04000.s09.t15 v1.wet.b04000.s10.t15 "
        "v1.wet.b04000.s13.t15 v1.wet.b04000.s14.t15 v1.wet.b04000.s15.t15 v1.wet.b05000.s14.t15 "
        "v1.wet.b05000.s15.t15 v1.wet.b06000.s15.t15 v1.wet.b07000.s16.t15 v1.wet.b09000.s02.t15 "
        "v1.wet.b11000.s13.t15 v1.wet.b05000.s16.t-20",
    "the shipped VR row is below the bound here (116 kt against at least 117), and V1 stays at or below VR: "
    "VR has to rise first":
        "v1.wet.b02000.s15.t15",
    "the shipped VR row is below the bound here (114 kt against at least 115), and V1 stays at or below VR: "
    "VR has to rise first":
        "v1.wet.b07000.s16.t-20",
}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
