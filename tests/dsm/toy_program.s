; every toy instruction: absolute sections go to the .abs file, the rest to the .rel file
.text code @ 16
start:  nop
        ldi r1, 200
        addi r3, -5
loop:   jmp loop
        br start
        br ahead
        halt
ahead:  jmp 7            ; a number stands for its address
.data vars @ 64
        .word 170
        .word 85
.text more
        ldi r0, 0
back:   addi r2, 127
        br back
        halt
