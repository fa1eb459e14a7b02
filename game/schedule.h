#pragma once
// The fixed level schedule: 107 waves of 577 spawns.

// Queues every wave of the schedule in `waves`, in table order.
void buildschedule();
