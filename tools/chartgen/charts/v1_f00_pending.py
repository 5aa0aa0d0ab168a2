"""V1, flaps 0: the statements our table does not meet yet, with the reason
(none now: VR rose where the wet V1 bounds this chart above it)."""

_GROUPS = {}

PENDING = {sid: why for why, ids in _GROUPS.items() for sid in ids.split()}
