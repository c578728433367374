// The processor time the whole process has used, for benchmarks that report it per frame.
#pragma once

// User and system time of all the process's threads so far, in seconds.
double ProcessCpuSeconds();
