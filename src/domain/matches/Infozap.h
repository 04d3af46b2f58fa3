#pragma once
// Goals by period of a match: the period a goal event falls in.

// The period (1..) an event at `sekundy` falls in, 0 for extra time. The part length is the
// rounded playing minutes per part; a match has at least two regular periods.
int ObdobiGolu(int sekundy, int casti, int minuty);
